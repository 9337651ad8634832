#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

// A real FTP server (pyftpdlib) on 127.0.0.1 and a free port, serving a folder of its own to one user;
// stopped when it goes.
class FtpServer
{
public:
    static constexpr const char* User = "technician";
    static constexpr const char* Password = "Vault-7#pw";

    // bytesPerSecond 0: unthrottled. Without announceSize the server refuses SIZE.
    explicit FtpServer(int bytesPerSecond = 0, bool announceSize = true)
    {
        QStringList args { QStringLiteral(CORVANE_SOURCE_DIR "/tests/update/ftp_server.py"), m_folder.path(),
                           User, Password };
        if (bytesPerSecond)
            args << "--rate" << QString::number(bytesPerSecond);
        if (!announceSize)
            args << "--no-size";
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), args);
        if (m_process.waitForReadyRead(10000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~FtpServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool isRunning() const { return m_port > 0; }

    // A null `data` takes the file away.
    void put(const QString& name, const QByteArray& data)
    {
        QFile::remove(m_folder.filePath(name));
        if (data.isNull())
            return;
        QFile file(m_folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }

    // ftp://user:password@127.0.0.1:port, with the password given.
    QByteArray url(const QString& password = QString::fromLatin1(Password)) const
    {
        QUrl url;
        url.setScheme(QStringLiteral("ftp"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(m_port);
        url.setUserName(QString::fromLatin1(User));
        url.setPassword(password);
        return url.toEncoded();
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};
