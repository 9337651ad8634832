// The team archive on the PostgreSQL server the test run started: technicians importing at the
// same moment, a supervisor who may only read, a server that goes away in the middle of an
// import, and addresses that do not work. Several processes of the command line, as in the field.

#include "ArchiveFixtures.h"
#include "archive/ArchiveQueue.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace archivefixtures;

namespace {

const QString Cli = QStringLiteral(CORVANE_BINARY_DIR "/corvane-audit-cli");

// Each event as its visit, time, code and user, run by run: what two archives must agree on
// whatever the order the audits arrived in.
QString Story(Archive& archive, const QString& serial)
{
    LockHistory h;
    if (!archive.history(serial, &h))
        return archive.errorString();
    QStringList runs;
    for (const DeviceHistory* device : { &h.lock, &h.keypad })
        for (const HistoryRun& run : device->runs) {
            QStringList events;
            for (const HistoryEvent& e : run.events)
                events << QStringLiteral("%1:%2:%3:%4").arg(h.visitOf(e.audit)).arg(e.time).arg(e.event).arg(e.user);
            runs << events.join(' ');
        }
    return QStringLiteral("%1 visits | ").arg(h.visits.size()) + runs.join(" || ");
}

// A link to the server that forwards until the client has sent `stallAfter` bytes, then forwards
// nothing more in either direction while keeping both connections open: a VPN dropped, a firewall
// that drops instead of refusing.
class StallingProxy : public QTcpServer
{
public:
    StallingProxy(const QString& host, int port, qint64 stallAfter) : m_stallAfter(stallAfter)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this, host, port] {
            while (QTcpSocket* in = nextPendingConnection()) {
                auto* out = new QTcpSocket(in);
                out->connectToHost(host, quint16(port));
                connect(in, &QTcpSocket::readyRead, out, [this, in, out] {
                    if (m_sent >= m_stallAfter)
                        return; // what comes now stays unread
                    const QByteArray data = in->readAll();
                    m_sent += data.size();
                    out->write(data);
                });
                connect(out, &QTcpSocket::readyRead, in, [this, in, out] {
                    if (m_sent < m_stallAfter)
                        in->write(out->readAll());
                });
                connect(in, &QTcpSocket::disconnected, out, &QTcpSocket::disconnectFromHost);
                connect(in, &QTcpSocket::disconnected, in, &QObject::deleteLater);
            }
        });
    }
    bool stalled() const { return m_sent >= m_stallAfter; }

private:
    qint64 m_stallAfter;
    qint64 m_sent = 0;
};

} // namespace

class TestArchiveServer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QProcess* start(const QStringList& args, const QString& dataHome = QString())
    {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dataHome.isEmpty() ? m_dir.filePath("data") : dataHome);
        p->setProcessEnvironment(env);
        p->start(Cli, args);
        return p;
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? path : QString();
    }

private slots:
    void initTestCase() { QVERIFY2(!TestServerUrl().isEmpty(), qPrintable(TestServerUrlFile())); }

    // Sixteen imports at once into four locks give what importing them one after another gives.
    void importsAtTheSameMoment()
    {
        QStringList files, serials;
        for (int l = 0; l < 4; ++l) {
            LockLife life;
            life.serial = QByteArray::number(40000000 + l);
            serials << QString::fromLatin1(life.serial);
            life.record(300 + 100 * l);
            files << write(QStringLiteral("l%1-a.kaud").arg(l), life.download(200));
            life.record(150);
            life.passDays(1);
            files << write(QStringLiteral("l%1-b.kaud").arg(l), life.download(400));
            life.record(20);
            files << write(QStringLiteral("l%1-c.kaud").arg(l), life.key());
            life.record(6000);
            life.passDays(1);
            files << write(QStringLiteral("l%1-d.kaud").arg(l), life.download(1000));
        }
        const QString sequential = FreshServerArchive("sequential"), concurrent = FreshServerArchive("concurrent");
        {
            Archive archive;
            QVERIFY(archive.open(sequential));
            for (const QString& f : files)
                QCOMPARE(archive.import(ReadAllFile(f), AuditKind::File).status, ImportReport::Added);
        }
        QList<QProcess*> running;
        for (int k = files.size() - 1; k >= 0; --k)
            running << start({ "archive", "import", "--archive", concurrent, files[k] });
        for (QProcess* p : running) {
            QVERIFY(p->waitForFinished(60000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        Archive one, other;
        QVERIFY(one.open(sequential) && other.open(concurrent));
        for (const QString& serial : serials) {
            const QString story = Story(one, serial);
            QVERIFY(story.startsWith("4 visits | "));
            QCOMPARE(Story(other, serial), story);
        }
    }

    // The same audit from several technicians at once is kept once.
    void theSameAuditAtOnce()
    {
        LockLife life;
        life.record(500);
        const QString file = write("same.kaud", life.download());
        const QString url = FreshServerArchive("same");
        QList<QProcess*> running;
        for (int k = 0; k < 8; ++k)
            running << start({ "archive", "import", "--archive", url, file });
        QStringList lines;
        for (QProcess* p : running) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
            lines << QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        }
        QCOMPARE(lines.count("30051122: 500 new events, 0 gaps"), 1);
        QCOMPARE(lines.count(file + ": already in the archive"), 7);
        Archive archive;
        QVERIFY(archive.open(url));
        QVector<LockSummary> locks;
        QVERIFY(archive.locks(&locks));
        QCOMPARE(locks.value(0).visits, 1);
        QCOMPARE(locks.value(0).events, 500);
    }

    // A supervisor browses and searches; an import is refused, and says why.
    void aSupervisorMayOnlyRead()
    {
        const QString owner = FreshServerArchive("readonly");
        LockLife life;
        life.record(50);
        {
            Archive archive;
            QVERIFY(archive.open(owner));
            QCOMPARE(archive.import(life.download(), AuditKind::BusDownload).status, ImportReport::Added);
        }
        const QString database = QUrl(owner).path().mid(1);
        QVERIFY(OnTestServer(database, { "DO $$ BEGIN CREATE ROLE reader LOGIN PASSWORD 'reader'; "
                                         "EXCEPTION WHEN duplicate_object THEN NULL; END $$",
                                         "GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader" }));
        QUrl reader(owner);
        reader.setUserName("reader");
        reader.setPassword("reader");
        Archive archive;
        QVERIFY2(archive.open(reader.toString()), qPrintable(archive.errorString()));
        QVector<LockSummary> locks;
        QVERIFY(archive.locks(&locks) && locks.size() == 1);
        QVector<FoundEvent> found;
        QVERIFY(archive.search({}, &found) && found.size() == 50);
        life.record(10);
        const ImportReport refused = archive.import(life.download(), AuditKind::BusDownload);
        QCOMPARE(refused.status, ImportReport::Failed);
        QCOMPARE(refused.message, "You may read this archive but not add to it");
        QVERIFY(!archive.unreachable());

        // A supervisor's download is saved, told once as not kept, and no failure.
        const QString saved = m_dir.filePath("supervisor.kaud");
        QProcess* download = start({ "download", "--port", "simulated", "--events", "30", "--archive", reader.toString(), saved },
                                   m_dir.filePath("supervisor-data"));
        QVERIFY(download->waitForFinished(60000));
        const QString err = QString::fromUtf8(download->readAllStandardError());
        QCOMPARE(download->exitCode(), 3);
        QVERIFY2(err.contains("Saved, not kept in the archive: You may read this archive but not add to it\n"), qPrintable(err));
        QCOMPARE(err.count("You may read"), 1);
        QVERIFY(QFile::exists(saved));
        QCOMPARE(ArchiveQueue(m_dir.filePath("supervisor-data") + "/Corvane/Corvane Audit/queue.sqlite").count(), 0);
    }

    // The server goes away between the import's last statement and its commit: nothing of it is
    // kept there, the audit waits on this computer, and sync sends it once the server answers.
    void serverLostMidImport()
    {
        const QString url = FreshServerArchive("lost");
        LockLife life;
        life.record(120);
        const QString file = write("lost.kaud", life.download());
        const QString dataHome = m_dir.filePath("lost-data");
        auto* child = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dataHome);
        child->setProcessEnvironment(env);
        child->start(QStringLiteral(CORVANE_BINARY_DIR "/tests/corvane-archive-child"), { "pause", url, file });
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file + ".paused"), 30000);
        const QString database = QUrl(url).path().mid(1);
        QVERIFY(OnTestServer("postgres", { QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                          "WHERE datname = '%1' AND pid <> pg_backend_pid()")
                                               .arg(database) }));
        write("lost.kaud.go", {});
        QVERIFY(child->waitForFinished(30000));
        const QString err = QString::fromUtf8(child->readAllStandardError());
        // Saved and waiting: not a failure.
        QCOMPARE(child->exitCode(), 3);
        QVERIFY2(err.contains("cannot be reached") && err.contains("waiting on this computer"), qPrintable(err));
        QVERIFY2(!err.contains(QUrl(url).password()), qPrintable(err));

        Archive archive;
        QVERIFY(archive.open(url));
        QVector<LockSummary> locks;
        QVERIFY(archive.locks(&locks) && locks.isEmpty());
        ArchiveQueue queue(dataHome + "/Corvane/Corvane Audit/queue.sqlite");
        QCOMPARE(queue.count(), 1);

        QProcess* sync = start({ "archive", "sync", "--archive", url }, dataHome);
        QVERIFY(sync->waitForFinished(30000));
        QCOMPARE(sync->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(sync->readAllStandardOutput()),
                 "30051122: 120 new events, 0 gaps\n1 audit sent; 0 still waiting.\n");
        QVERIFY(archive.locks(&locks) && locks.value(0).events == 120);
        QCOMPARE(queue.count(), 0);
    }

    // The server stops answering in the middle of an import: within half a minute the import says
    // it cannot be reached, the audit waits on this computer, and nothing of it is on the server.
    void serverGoesSilent()
    {
        QUrl url(FreshServerArchive("silent"));
        {
            Archive create;
            QVERIFY(create.open(url.toString())); // the schema first, so the stall falls in the import
        }
        // The audit's own bytes travel in the import's third statement or so: well past 20 kB.
        StallingProxy proxy(url.host(), url.port(), 20000);
        QUrl through = url;
        through.setPort(proxy.serverPort());
        LockLife life;
        life.record(3000);
        const QString file = write("silent.kaud", life.download());
        const QString dataHome = m_dir.filePath("silent-data");
        QElapsedTimer took;
        took.start();
        QProcess* p = start({ "archive", "import", "--archive", through.toString(), file }, dataHome);
        QTRY_VERIFY_WITH_TIMEOUT(p->state() == QProcess::NotRunning, 40000);
        QVERIFY(proxy.stalled());
        QVERIFY2(took.elapsed() < 30000, qPrintable(QString::number(took.elapsed())));
        const QString err = QString::fromUtf8(p->readAllStandardError());
        QCOMPARE(p->exitCode(), 3);
        QVERIFY2(err.contains("cannot be reached: it did not answer within 25 seconds") && err.contains("waits on this computer"),
                 qPrintable(err));
        QCOMPARE(err.count("cannot be reached"), 1);
        ArchiveQueue queue(dataHome + "/Corvane/Corvane Audit/queue.sqlite");
        QCOMPARE(queue.count(), 1);
        Archive archive;
        QVERIFY(archive.open(url.toString()));
        QVector<LockSummary> locks;
        QTRY_VERIFY_WITH_TIMEOUT(archive.locks(&locks) && locks.isEmpty(), 10000);
        QVERIFY(OnTestServer(url.path().mid(1), { "SELECT 1 FROM audits" })); // still readable, and:
        QVector<FoundEvent> none;
        QVERIFY(archive.search({}, &none) && none.isEmpty());
    }

    // Each a message that names the archive without its password, and a failure.
    void addressesThatDoNotWork_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("message");
        QUrl wrong(TestServerUrl());
        wrong.setPassword("not-the-s3cret");
        QTest::newRow("wrong password") << wrong.toString() << "password authentication failed";
        QTest::newRow("unknown host") << "postgresql://tech:s3cret@no-such-host.invalid/corvane" << "cannot be reached";
        QTest::newRow("malformed port") << "postgresql://tech:s3cret@127.0.0.1:54x/corvane" << "not usable";
        QTest::newRow("unknown option") << "postgresql://tech:s3cret@127.0.0.1/corvane?sslmod=require"
                                        << "unknown option sslmod";
        QTest::newRow("nobody listens") << "postgresql://tech:s3cret@127.0.0.1:1/corvane" << "Connection refused";
    }
    void addressesThatDoNotWork()
    {
        QFETCH(QString, url);
        QFETCH(QString, message);
        QProcess* p = start({ "archive", "locks", "--archive", url, "-" });
        QVERIFY(p->waitForFinished(30000));
        const QString err = QString::fromUtf8(p->readAllStandardError());
        QCOMPARE(p->exitCode(), 1);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY2(!err.contains("s3cret") && !err.contains(QUrl(url).password() + "@"), qPrintable(err));
        QVERIFY(p->readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestArchiveServer)
#include "tst_archiveserver.moc"
