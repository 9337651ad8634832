// The archive on a real SQLite file: audits of a lock taken visit after visit and joined into its
// history, and what must never happen to a stored archive.

#include "ArchiveFixtures.h"
#include "ArchiveLocation.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace archivefixtures;

namespace {

QString Describe(const ImportReport& r)
{
    switch (r.status) {
    case ImportReport::Added: return QStringLiteral("added %1 gaps %2").arg(r.newEvents).arg(r.gaps);
    case ImportReport::AlreadyThere: return QStringLiteral("already");
    case ImportReport::Refused: return QStringLiteral("refused");
    case ImportReport::Failed: break;
    }
    return QStringLiteral("failed: ") + r.message;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;
    QString freshLocation() { return m_dir.filePath(QStringLiteral("archive-%1.sqlite").arg(++m_count)); }

private slots:
    void imports_data()
    {
        // Steps: record N, alike N (events recorded alike), clockback HOURS, download N|all, key,
        // again (the last audit once more), stash N (a download kept for later), import-stash,
        // noserial, corrupt.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QString>("summary");
        QTest::newRow("first download") << QStringList{ "record 1000", "download all" }
                                        << QStringList{ "added 1000 gaps 0" } << "events 1000 gaps 0 visits 1";
        QTest::newRow("the same audit again")
            << QStringList{ "record 1000", "download all", "again" } << QStringList{ "added 1000 gaps 0", "already" }
            << "events 1000 gaps 0 visits 1";
        QTest::newRow("partial, then full")
            << QStringList{ "record 1000", "download 500", "record 100", "download all" }
            << QStringList{ "added 500 gaps 0", "added 600 gaps 0" } << "events 1100 gaps 0 visits 2";
        QTest::newRow("full, then partial")
            << QStringList{ "record 1000", "download all", "record 100", "download 300" }
            << QStringList{ "added 1000 gaps 0", "added 100 gaps 0" } << "events 1100 gaps 0 visits 2";
        QTest::newRow("nothing new since the last visit")
            << QStringList{ "record 700", "download all", "download 200" }
            << QStringList{ "added 700 gaps 0", "added 0 gaps 0" } << "events 700 gaps 0 visits 2";
        QTest::newRow("the lock overwrote events between visits")
            << QStringList{ "record 1000", "download all", "record 6000", "download all" }
            << QStringList{ "added 1000 gaps 0", "added 5600 gaps 1" } << "events 6600 gaps 1 visits 2";
        QTest::newRow("an older audit imported after a newer one")
            << QStringList{ "record 1000", "stash 400", "record 200", "download 300", "import-stash" }
            << QStringList{ "added 300 gaps 0", "added 300 gaps 0" } << "events 600 gaps 0 visits 2";
        QTest::newRow("alike events at the seam")
            << QStringList{ "record 300", "alike 4", "download 2", "record 1", "download 7" }
            << QStringList{ "added 2 gaps 0", "added 5 gaps 0" } << "events 7 gaps 0 visits 2";
        QTest::newRow("clock set back between visits")
            << QStringList{ "record 1000", "download 300", "clockback 2000", "record 100", "download 600" }
            << QStringList{ "added 300 gaps 0", "added 300 gaps 0" } << "events 600 gaps 0 visits 2";
        QTest::newRow("a key brings keypad events")
            << QStringList{ "record 1000", "key", "download all" }
            << QStringList{ "added 210 gaps 0", "added 830 gaps 0" } << "events 1040 gaps 0 visits 2";
        QTest::newRow("an audit without a serial number")
            << QStringList{ "record 10", "noserial" } << QStringList{ "refused" } << "none";
        QTest::newRow("a corrupt audit file") << QStringList{ "record 10", "corrupt" } << QStringList{ "refused" }
                                              << "none";
    }
    void imports()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, reports);
        QFETCH(QString, summary);
        const QString location = freshLocation();
        Archive archive;
        QVERIFY2(archive.open(location), qPrintable(archive.errorString()));

        LockLife life;
        QByteArray last, stash;
        QStringList got;
        for (const QString& step : steps) {
            const QString verb = step.section(' ', 0, 0), arg = step.section(' ', 1);
            QByteArray audit;
            AuditKind kind = AuditKind::BusDownload;
            if (verb == "record")
                life.record(arg.toInt());
            else if (verb == "alike")
                life.recordAlike(arg.toInt());
            else if (verb == "clockback")
                life.setClockBack(arg.toLongLong() * 3600);
            else if (verb == "download")
                audit = life.download(arg == "all" ? 5600 : arg.toInt());
            else if (verb == "stash")
                stash = life.download(arg.toInt());
            else if (verb == "import-stash")
                audit = stash;
            else if (verb == "key")
                audit = life.key(), kind = AuditKind::DallasKey;
            else if (verb == "again")
                audit = last;
            else if (verb == "noserial") {
                LockLife anonymous = life;
                anonymous.serial.clear();
                audit = anonymous.download();
            } else if (verb == "corrupt") {
                audit = life.download();
                audit.truncate(audit.size() / 2);
            } else
                QFAIL(qPrintable("unknown step " + step));
            if (audit.isEmpty())
                continue;
            got << Describe(archive.import(audit, kind));
            last = audit;
        }
        QCOMPARE(got, reports);

        QVector<LockSummary> locks;
        QVERIFY(archive.locks(&locks));
        if (summary == "none") {
            QVERIFY(locks.isEmpty());
            return;
        }
        QCOMPARE(locks.size(), 1);
        QCOMPARE(QStringLiteral("events %1 gaps %2 visits %3").arg(locks[0].events).arg(locks[0].gaps).arg(locks[0].visits),
                 summary);

        // Joined in the lock's own order, each stretch exactly as recorded, and the search table agrees.
        LockHistory h;
        QVERIFY2(archive.history(QString::fromLatin1(life.serial), &h), qPrintable(archive.errorString()));
        QVERIFY(RunsAreStretchesOf(h.lock, life.lockEvents));
        QVERIFY(RunsAreStretchesOf(h.keypad, life.keypadEvents));
        QCOMPARE(h.lock.eventCount() + h.keypad.eventCount(), locks[0].events);
        QVector<ArchiveProblem> problems;
        QVERIFY(archive.verify(&problems));
        QVERIFY(problems.isEmpty());
    }

    // The history as the window and the exports present it: visits, the gap, the latest visit's lock.
    void historyAsAnAudit()
    {
        Archive archive;
        QVERIFY(archive.open(freshLocation()));
        LockLife life;
        life.record(1000);
        QCOMPARE(archive.import(life.download(), AuditKind::BusDownload).status, ImportReport::Added);
        life.record(6000);
        life.name = "BANK02";
        QCOMPARE(archive.import(life.download(), AuditKind::BusDownload).status, ImportReport::Added);

        LockHistory h;
        QVERIFY(archive.history("30051122", &h));
        QCOMPARE(h.name, QStringLiteral("BANK02"));
        QCOMPARE(h.visits.size(), 2);
        DecodedAudit audit;
        bool bus = false;
        QString error;
        QVERIFY2(HistoryAsAudit(h, &audit, &bus, &error), qPrintable(error));
        PresentationOptions options;
        options.auditType = FullAudit;
        const AuditView view = PresentAudit(audit, bus, options);
        QCOMPARE(view.events.size(), 6600);
        QCOMPARE(view.gapRows, QVector<int>{ 5600 });
        QCOMPARE(view.events.first().visit, 2);
        QCOMPARE(view.events.last().visit, 1);
        const TextTable table = EventsTextTable(view);
        QCOMPARE(table.header.last(), QStringLiteral("Visit"));
        QCOMPARE(table.rows[5599].last(), QStringLiteral("2"));
        QCOMPARE(table.rows[5600].last(), QStringLiteral("1"));
    }

    // Quotes, markup, separators and bytes beyond ASCII are kept and given back as they are.
    void namesAreStoredExactly()
    {
        Archive archive;
        QVERIFY(archive.open(freshLocation()));
        LockLife life;
        life.serial = "O'1<;\"2";
        life.name = "A;<b>\xE9";
        life.record(20);
        const QByteArray audit = life.download();
        auto session = std::make_unique<AuditSession>();
        QVERIFY(AuditFile::Parse(audit, *session).valid);
        const Config config = DecodeAudit(*session).config;
        QCOMPARE(archive.import(audit, AuditKind::File).status, ImportReport::Added);
        QVector<LockSummary> locks;
        QVERIFY(archive.locks(&locks));
        QCOMPARE(locks.value(0).serial, config.serialNumber.trimmed());
        QCOMPARE(locks.value(0).name, config.lockName);
        LockHistory h;
        QVERIFY(archive.history(config.serialNumber.trimmed(), &h));
        QCOMPARE(h.lock.eventCount(), 20);
    }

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
    void busyArchive()
    {
        const QString path = freshLocation();
        LockLife life;
        life.record(50);
        {
            Archive archive;
            QVERIFY(archive.open(path));
        }
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery hold(other);
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        Archive archive;
        QVERIFY(archive.open(path));
        QElapsedTimer waited;
        waited.start();
        const ImportReport r = archive.import(life.download(), AuditKind::BusDownload);
        QCOMPARE(r.status, ImportReport::Failed);
        QVERIFY2(r.message.contains("in use by another program"), qPrintable(r.message));
        QVERIFY(waited.elapsed() >= 4000);
        QVERIFY(hold.exec("ROLLBACK"));
        QCOMPARE(archive.import(life.download(), AuditKind::BusDownload).status, ImportReport::Added);
        hold = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other");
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

    void verifyFindsDamage()
    {
        const QString path = freshLocation();
        LockLife life;
        life.record(30);
        {
            Archive archive;
            QVERIFY(archive.open(path));
            QCOMPARE(archive.import(life.download(), AuditKind::BusDownload).status, ImportReport::Added);
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tamper");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("UPDATE audits SET content = substr(content, 1, 100)"));
            QVERIFY(q.exec("DELETE FROM events WHERE rowid IN (SELECT rowid FROM events LIMIT 3)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("tamper");
        Archive archive;
        QVERIFY(archive.open(path));
        QVector<ArchiveProblem> problems;
        QVERIFY(archive.verify(&problems));
        QCOMPARE(problems.size(), 2);
        QVERIFY(problems[0].what.contains("SHA-256"));
        QVERIFY(problems[1].what.contains("search table"));
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        QTest::newRow("file") << "/tmp/a.sqlite" << "/tmp/a.sqlite" << "";
        QTest::newRow("server with password") << "postgresql://tech:s3cret@db.example:6543/audits?sslmode=require"
                                              << "postgresql://tech@db.example:6543/audits?sslmode=require" << "";
        QTest::newRow("bad port") << "postgresql://tech:s3cret@db:99999/audits" << "" << "not usable";
        QTest::newRow("port not a number") << "postgresql://tech:s3cret@db:x1/audits" << "" << "not usable";
        QTest::newRow("no database") << "postgresql://db.example" << "" << "no database";
        QTest::newRow("unknown option") << "postgresql://db/audits?sslmod=require" << "" << "unknown option sslmod";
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

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
