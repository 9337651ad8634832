// What must never happen to an archive file: a foreign or damaged file written to, an import
// cut short that leaves half of it, a busy archive that hangs; and addresses that are not usable.

#include "ArchiveFixtures.h"
#include "archive/ArchiveLocation.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace archivefixtures;

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestArchiveFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;
    QString freshLocation() { return m_dir.filePath(QStringLiteral("archive-%1.sqlite").arg(++m_count)); }

private slots:
    // Files that are not this program's archive are reported and never written to.
    void foreignFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("damaged") << QByteArray(4096, 'x') << QString() << "cannot be read";
        QTest::newRow("another program's database") << QByteArray() << "CREATE TABLE notes (text TEXT)"
                                                    << "cannot be read";
        QTest::newRow("a later schema") << QByteArray() << "CREATE TABLE schema_version (version INTEGER)"
                                        << "later version";
    }
    void foreignFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        const QString path = freshLocation();
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "setup");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(setup));
            if (setup.contains("schema_version"))
                QVERIFY(q.exec("INSERT INTO schema_version VALUES (99)"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("setup");
        }
        const QByteArray before = FileBytes(path);
        Archive archive;
        QVERIFY(!archive.open(path));
        QVERIFY2(archive.errorString().contains(message), qPrintable(archive.errorString()));
        QVERIFY(archive.errorString().contains(path));
        QCOMPARE(FileBytes(path), before);
    }

    // Another program in the middle of a change: the import waits, then says so, and changes nothing.
    // Another writer holds the archive: the import waits its turn, and only past the wait says busy.
    void busyArchive()
    {
        const QString path = freshLocation();
        LockLife life;
        life.record(50);
        {
            Archive archive;
            QVERIFY(archive.open(path));
        }
        const int wait = Archive::busyWaitMs;
        Archive::busyWaitMs = 1500;
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery hold(other);
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        Archive archive;
        QVERIFY(archive.open(path));
        QElapsedTimer waited;
        waited.start();
        ImportReport r = archive.import(life.download(), AuditKind::BusDownload);
        QCOMPARE(r.status, ImportReport::Failed);
        QCOMPARE(r.failure, ArchiveFailure::Busy);
        QVERIFY2(r.message.contains("in use by another program"), qPrintable(r.message));
        QVERIFY(waited.elapsed() >= 1500);

        // Released while the import waits: it goes through.
        QThread* release = QThread::create([&hold] {
            QThread::msleep(400);
            hold.exec("ROLLBACK");
        });
        release->start();
        r = archive.import(life.download(), AuditKind::BusDownload);
        release->wait();
        delete release;
        QCOMPARE(r.status, ImportReport::Added);
        Archive::busyWaitMs = wait;
        hold = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other");
    }

    // Four batches imported at once into one file, and a fifth program keeping what it downloads as
    // the window does: each waits its turn, and every audit is in the archive at the end.
    void writersTakeTurns()
    {
        const QString path = freshLocation();
        {
            Archive archive;
            QVERIFY(archive.open(path));
        }
        QVector<QStringList> batches(4);
        int expected = 0;
        for (int l = 0; l < 5; ++l) {
            LockLife life;
            life.serial = QByteArray::number(50000000 + l);
            for (int visit = 0; visit < 4; ++visit) {
                life.record(1500);
                life.passDays(1);
                const QString file = m_dir.filePath(QStringLiteral("w%1-%2.kaud").arg(l).arg(visit));
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(life.download()) > 0);
                batches[visit] << file;
                ++expected;
            }
        }
        // And a writer that holds the file longer than a busy wait of a few seconds would last.
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QSqlQuery hold(holder);
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        QTimer::singleShot(7000, [&hold] { hold.exec("ROLLBACK"); });
        QList<QProcess*> writers;
        for (const QStringList& batch : batches) {
            auto* p = new QProcess(this);
            p->start(CORVANE_BINARY_DIR "/corvane-audit-cli", QStringList{ "archive", "import", "--archive", path } + batch);
            writers << p;
        }
        // The window's way: the audit goes to the queue first, then into the archive.
        LockLife window;
        window.serial = "50000099";
        window.record(3000);
        const QString kept = m_dir.filePath("window.kaud");
        {
            QFile f(kept);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(window.download()) > 0);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", m_dir.filePath("window-data"));
        auto* keeper = new QProcess(this);
        keeper->setProcessEnvironment(env);
        keeper->start(CORVANE_BINARY_DIR "/tests/corvane-archive-child", { "keep", path, kept });
        writers << keeper;
        for (QProcess* p : writers) {
            QTRY_VERIFY_WITH_TIMEOUT(p->state() == QProcess::NotRunning, 120000);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        hold = QSqlQuery();
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
        Archive archive;
        QVERIFY(archive.open(path));
        QVector<LockSummary> locks;
        QVERIFY(archive.locks(&locks));
        QCOMPARE(locks.size(), 6);
        int visits = 0;
        for (const LockSummary& l : locks)
            visits += l.visits;
        QCOMPARE(visits, expected + 1);
        QVector<ArchiveProblem> problems;
        QVERIFY(archive.verify(&problems) && problems.isEmpty());
    }

    // A child process imports and is killed just before its commit, or runs out of room for the
    // file: the archive is left as it was, and takes the next import.
    void interruptedImport_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("killed before the commit") << "kill";
        QTest::newRow("the disk is full") << "full";
    }
    void interruptedImport()
    {
        QFETCH(QString, mode);
        const QString path = freshLocation();
        LockLife life;
        life.record(800);
        Archive archive;
        QVERIFY(archive.open(path));
        QCOMPARE(archive.import(life.download(), AuditKind::BusDownload).status, ImportReport::Added);
        life.record(5000);
        const QString auditPath = m_dir.filePath("next.kaud");
        {
            QFile f(auditPath);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(life.download()) > 0);
        }
        QProcess child;
        child.start(CORVANE_BINARY_DIR "/tests/corvane-archive-child", { mode, path, auditPath });
        QVERIFY(child.waitForFinished(30000));
        if (mode == "kill")
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        else
            QVERIFY2(child.exitCode() == 1 && child.readAllStandardError().contains("cannot be used"),
                     qPrintable(child.readAllStandardError()));

        QVector<LockSummary> locks;
        QVERIFY(archive.locks(&locks));
        QCOMPARE(locks.value(0).events, 800);
        QCOMPARE(locks.value(0).visits, 1);
        QVector<ArchiveProblem> problems;
        QVERIFY(archive.verify(&problems) && problems.isEmpty());
        QCOMPARE(archive.import(life.download(), AuditKind::BusDownload).status, ImportReport::Added);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        QTest::newRow("file") << "/tmp/a.sqlite" << "/tmp/a.sqlite" << "";
        QTest::newRow("server with password") << "postgresql://tech:s3cret@db.example:6543/audits?sslmode=require"
                                              << "postgresql://tech@db.example:6543/audits" << "";
        QTest::newRow("bad port") << "postgresql://tech:s3cret@db:99999/audits" << "" << "not usable";
        QTest::newRow("port not a number") << "postgresql://tech:s3cret@db:x1/audits" << "" << "not usable";
        QTest::newRow("no database") << "postgresql://db.example" << "" << "no database";
        QTest::newRow("unknown option") << "postgresql://db/audits?sslmod=require" << "" << "unknown option sslmod";
        // The password's "@" came after the query: what looks like an option's name is not named.
        QTest::newRow("password after the query") << "postgresql://db:6543/audits?sslmode=require&x;:s3cret@" << ""
                                                  << "option that is not known";
        QTest::newRow("password's @ after a ?") << "postgresql://tech@?password=a@s3cret#x" << "" << "not usable";
        QTest::newRow("password's / and ? before its @") << "postgresql://db/x/s3cret?q/r@" << "" << "no database";
    }
    void addresses()
    {
        QFETCH(QString, location);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        ArchiveAddress a;
        QString why;
        QCOMPARE(ParseArchiveAddress(location, &a, &why), error.isEmpty());
        if (error.isEmpty())
            QCOMPARE(a.display, shown);
        else
            QVERIFY2(why.contains(error), qPrintable(why));
        QVERIFY(!why.contains("s3cret") && !a.display.contains("s3cret"));
    }
};

QTEST_GUILESS_MAIN(TestArchiveFile)
#include "tst_archivefile.moc"
