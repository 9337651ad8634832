#include "update/UpdateServer.h"
#include "update/UpdateVersion.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class UpdateVersionTest : public QObject
{
    Q_OBJECT

private slots:
    void serverVersionAgainstProgram_data()
    {
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same") << QByteArray("2.0.6.0") << false;
        QTest::newRow("last segment up") << QByteArray("2.0.6.1") << true;
        QTest::newRow("shorter but newer") << QByteArray("2.0.7") << true;
        QTest::newRow("minor up") << QByteArray("2.1") << true;
        QTest::newRow("prefix is older") << QByteArray("2.0.6") << false;
        QTest::newRow("longer wins") << QByteArray("2.0.6.0.0") << true;
        QTest::newRow("numeric, not textual") << QByteArray("2.0.10") << true;
        QTest::newRow("leading zeros") << QByteArray("002.000.007") << true;
        QTest::newRow("line end and comment") << QByteArray("2.0.7.0\r\n# released in May\n") << true;
        QTest::newRow("empty dot ends the run") << QByteArray("2..7") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not a number") << QByteArray("version 3") << false;
        QTest::newRow("NUL ends the text") << QByteArray("2.0.6\0.1", 8) << false;
        QTest::newRow("beyond 64 bits") << QByteArray("2.18446744073709551616") << true;
        QTest::newRow("beyond 64 bits, older") << QByteArray("1.18446744073709551616") << false;
    }
    void serverVersionAgainstProgram()
    {
        QFETCH(QByteArray, versionFile);
        QFETCH(bool, newer);
        QCOMPARE(UpdateVersion::IsNewer(versionFile), newer);
        using namespace UpdateVersion;
        const Segments server = Parse(versionFile), program = Parse("2.0.6.0");
        QCOMPARE(Compare(program, server), -Compare(server, program));
    }

    void serverFromConfiguration_data()
    {
        QTest::addColumn<QVariant>("environment"); // invalid: not set
        QTest::addColumn<QVariant>("setting");     // invalid: no key
        QTest::addColumn<QString>("expected");
        const QString env = "ftp://u:p@env:2121", ini = "ftp://u:p%23w@ini/updates/", built = "ftp://u:p@built";
        QTest::newRow("environment first") << QVariant(env) << QVariant(ini) << env;
        QTest::newRow("then Settings.ini") << QVariant() << QVariant(ini) << ini;
        QTest::newRow("then the build") << QVariant() << QVariant() << built;
        QTest::newRow("empty variable switches off") << QVariant("") << QVariant(ini) << QString();
        QTest::newRow("empty key switches off") << QVariant() << QVariant("") << QString();
        QTest::newRow("not ftp") << QVariant("http://u:p@host/") << QVariant() << QString();
        QTest::newRow("no host") << QVariant("ftp:///updates") << QVariant() << QString();
        QTest::newRow("not a URL") << QVariant("ftp://u:p@host:port") << QVariant() << QString();
    }
    void serverFromConfiguration()
    {
        QFETCH(QVariant, environment);
        QFETCH(QVariant, setting);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        if (setting.isValid())
            QSettings(dir.filePath("Settings.ini"), QSettings::IniFormat).setValue("UpdateUrl", setting);
        qunsetenv("CORVANE_AUDIT_UPDATE_URL");
        if (environment.isValid())
            qputenv("CORVANE_AUDIT_UPDATE_URL", environment.toByteArray());
        const QUrl server = UpdateServer::BaseUrl(dir.filePath("Settings.ini"), "ftp://u:p@built");
        QCOMPARE(server, QUrl(expected));
        // The files lie in the server's folder, and the password goes along.
        if (expected.contains("@ini/"))
            QCOMPARE(UpdateServer::ImageUrl(server).toEncoded(), "ftp://u:p%23w@ini/updates/CorvaneAudit.dmg");
    }
};

QTEST_GUILESS_MAIN(UpdateVersionTest)
#include "tst_updateversion.moc"
