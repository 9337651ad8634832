// Writes the seed corpus of the fuzz targets, made with the audit builders:
//     fuzz_seeds DIR [SAMPLES [CAPTURES]]   ->   DIR/dallas/*, DIR/bus/*, DIR/auditfile/* (with
//     SAMPLES/*.kaud), DIR/capture/* (with CAPTURES/*.capture), ...

#include "../model/AuditFixtures.h"
#include "model/AuditFile.h"
#include "BusInput.h"
#include "model/CaptureFormat.h"
#include "model/DallasRequest.h"
#include "model/History.h"
#include "model/People.h"
#include "operations/DeviceOperations.h"
#include "ScriptedLink.h"
#include "sim/SimulatedLink.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <cstdio>
#include <memory>

using namespace fixtures;

namespace {

// Writes down what the simulated interface answers, in the device operations' fuzz input form.
class RecordingLink : public DeviceLink
{
public:
    RecordingLink(SimulatedInterface& device, FuzzOperation operation, quint8 parameter)
        : m_link(device, operation == FuzzOperation::ReadKey || operation == FuzzOperation::WriteKey)
    {
        m_script.append(char(operation)).append(char(parameter));
    }
    LinkReply exchange(const QByteArray& request, int capacity) override
    {
        const LinkReply reply = m_link.exchange(request, capacity);
        m_script += reply.status == LinkStatus::Answered && !reply.answer.isEmpty() ? FuzzAnswer(reply.answer)
                                                                                    : FuzzSilenceAnswer();
        return reply;
    }
    qint64 elapsedMs() const override { return m_link.elapsedMs(); }
    const QByteArray& script() const { return m_script; }

private:
    SimulatedLink m_link;
    QByteArray m_script;
};

struct NoProgress : OperationProgress
{
    void setPercentageMode(bool) override {}
    void setPercentage(int) override {}
    void setStatus(const QString&, bool) override {}
    bool stopRequested() const override { return false; }
};

// One run of an operation against the sample lock, with the scene a description sets up.
QByteArray Record(FuzzOperation operation, quint8 parameter, const std::function<void(SimulatedInterface&)>& scene)
{
    static const LockAudit lock = SampleLock();
    SimulatedInterface device(lock);
    device.setKey(SimulatedInterface::Key::Audit);
    scene(device);
    RecordingLink link(device, operation, parameter);
    NoProgress progress;
    QByteArray image(8192, '\0');
    BuildRequestImage(reinterpret_cast<quint8*>(image.data()));
    switch (operation) {
    case FuzzOperation::ReadKey: operations::ReadDallasKey(link, progress, wire::DallasPageCount); break;
    case FuzzOperation::WriteKey: operations::WriteDallasKey(link, progress, image); break;
    case FuzzOperation::Download: operations::DownloadAudit(link, progress, parameter); break;
    default: operations::DownloadUsersLog(link, progress); break;
    }
    return link.script();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s DIR [SAMPLES [CAPTURES]]\n", argv[0]);
        return 2;
    }
    QMap<QString, QByteArray> seeds; // by path under DIR

    // Dallas images: a key never presented, a typical one, one whose events run to the end, a damaged one.
    DallasImageBuilder toTheEnd, damaged;
    toTheEnd.addDateTime(2023, 1, 1, 0, 0);
    while (toTheEnd.streamSize() < 7800)
        toTheEnd.addEvents(0x01, LockEntries(100, 0));
    toTheEnd.addBlock(dallas::TagEvents, QByteArray(13, '\x01'), 0xFFFF);
    damaged.setChecksumStyle(ChecksumStyle::TwosComplement).addEvents(0x01, LockEntries(50, 10)).breakChecksum(1)
        .addBlock(dallas::TagConfig, QByteArray(87, '\x01'), 2000);
    seeds["dallas/request"] = RequestImage();
    seeds["dallas/full"] = DallasImage();
    seeds["dallas/to-the-end"] = toTheEnd.image();
    seeds["dallas/damaged"] = damaged.image();

    // Bus buffers: a typical download, a full record buffer, a report without line breaks.
    auto session = std::make_unique<AuditSession>();
    for (int events : { 200, AuditSession::BusRecordCapacity }) {
        LoadBus(*session, events);
        seeds[QStringLiteral("bus/%1-records").arg(events)] = JoinBusInput(*session, events);
    }
    BusAuditBuilder().setReportText("ABCDEFGHIJKLMNOPQRSTUVWXYZ").setKeypadVersion(1, 0).fill(*session);
    seeds["bus/no-line-break"] = JoinBusInput(*session, 0);

    // Device operations: what the sample lock answers, as it is and with a fault or two.
    const auto asIs = [](SimulatedInterface&) {};
    seeds["operations/read-key"] = Record(FuzzOperation::ReadKey, 0, asIs);
    seeds["operations/write-key"] = Record(FuzzOperation::WriteKey, 0, asIs);
    seeds["operations/download"] = Record(FuzzOperation::Download, 40, asIs);
    seeds["operations/download-1.04"] = Record(FuzzOperation::Download, 10, [](SimulatedInterface& d) { d.setFirmwareVersion("1.04"); });
    seeds["operations/download-crc-once"] = Record(FuzzOperation::Download, 3, [](SimulatedInterface& d) { d.faults().keypadBadCrc = 1; });
    seeds["operations/users-log"] = Record(FuzzOperation::UsersLog, 0, asIs);
    seeds["operations/key-removed"] = Record(FuzzOperation::ReadKey, 0, [](SimulatedInterface& d) { d.faults().keyRemovedAfterPage = 3; });
    seeds["simulator/requests"] = QByteArray::fromHex("04" "7E04A491" "0104232E" "0104280E" "010489FF" "01066D0000DF"
                                                      "01047DEA" "01052C008F" "03069B" "06040000201F");

    // Audit files of both kinds, and the older and odder envelopes the reader still accepts.
    const QString label = QStringLiteral("14/03/2024 09.30.00");
    LoadDallas(*session, DallasImage(60, 20));
    seeds["auditfile/dallas"] = AuditFile::Serialize(*session, label);
    LoadBus(*session, 40);
    Present(*session);
    const QByteArray bus = AuditFile::Serialize(*session, label);
    QByteArray version0 = bus.chopped(68);
    version0.remove(version0.size() - 22, 6);
    version0[1] = 0; // no download time and no date/time table
    seeds["auditfile/bus"] = bus;
    seeds["auditfile/bus-empty-label"] = AuditFile::Serialize(*session, QString());
    seeds["auditfile/bus-version-1"] = bus.chopped(68).replace(1, 1, "\x01"); // no date/time table
    seeds["auditfile/bus-version-0"] = version0;
    seeds["auditfile/bus-kind-7"] = QByteArray(bus).replace(0, 1, "\x07");
    seeds["auditfile/bus-cut-after-digest"] = bus.chopped(68);
    // Version files: a plain one, and one with a NUL and a comment after the number.
    seeds["version/plain"] = "2.0.7.0\n";
    seeds["version/nul-and-comment"] = QByteArray("2.0.6\0.1 # beta\r\n", 17);

    // Captures: every kind of line, and one cut short after a request, as a crash leaves it.
    capture::Header header;
    header.program = "corvane-audit 2.0.6.0";
    header.operation = "download";
    header.events = 2;
    header.started = "2026-12-07 10:15:02";
    const QByteArray exchanges = capture::HeaderText(header) + capture::LineSettingsLine(0, 4800, false)
        + capture::RequestLine(1, QByteArray::fromHex("7E04A491")) + capture::AnswerLine(800, capture::Answer::Silent, {})
        + capture::RequestLine(801, QByteArray::fromHex("7E04A491")) + capture::AnswerLine(880, capture::Answer::Bytes, "\x7E\x10")
        + capture::RequestLine(881, "\x01") + capture::AnswerLine(882, capture::Answer::TooLong, "\x81")
        + capture::RequestLine(883, "\x01") + capture::AnswerLine(884, capture::Answer::Empty, {})
        + capture::RequestLine(885, "\x01") + capture::AnswerLine(886, capture::Answer::ShortWrite, {})
        + capture::LineSettingsLine(887, 19200, true) + capture::RequestLine(888, "\x03\x06\x9B");
    seeds["capture/cut-after-a-request"] = exchanges;
    seeds["capture/every-line"] = exchanges + capture::AnswerLine(889, capture::Answer::Lost, {})
        + "# a note\n" + capture::EndLine(890, "failed", "USB interface disconnected");

    // Histories: one stored with a gap, and three audits that overlap, repeat and miss each other.
    DeviceHistory history = JoinAudit({}, { { 5, 1, 1, 0 }, { 6, 1, 1, 0 } }, 1, 10, {}).history;
    history = JoinAudit(history, { { 9, 2, 1, 0 } }, 2, 20, { { 1, AuditMark{ 10, true, { 6, 1, 1, 1 } } } }).history;
    seeds["history/stored-with-a-gap"] = PackHistory(history);
    seeds["history/three-audits"] = QByteArray::fromHex("0501020303ff0603030405ff0211121314");

    seeds["address/server"] = "postgresql://tech:s3cret@db.example:6543/audits?sslmode=require&connect_timeout=3";
    seeds["address/file"] = "/home/tech/.local/share/Corvane/Corvane Audit/archive.sqlite";

    // Listings of people: one as the program writes it (quotes, a guarded formula, blank rows, a
    // hand-over), and one as a spreadsheet set to Italian saves it, with a BOM and semicolons.
    const Tenures people = { { 3, "Rossi, Maria", QDate(2024, 1, 1), QDate(2024, 8, 31) },
                             { 3, "Luca \"Lu\" Bianchi", QDate(2024, 9, 1), QDate() },
                             { 60, "=Anna", QDate(2023, 5, 1), QDate() },
                             { 81, "D'Angelo", QDate(2020, 2, 29), QDate(2021, 1, 1) } };
    seeds["people/listing"] = PeopleCsv(PeopleTextTable(people, { 1, 3, 59 }));
    seeds["people/semicolons"] = "\xEF\xBB\xBFUser;Person;From;Until\r\nUser 01;\"Neri; Ugo\";2024-06-01;\r\n"
                                 "Manager 02;Eva;2024-01-01;2024-12-31\r\n62;;;\r\n";

    // The team's rules: hours as the README writes them, night hours over two days, a threshold.
    seeds["rules/hours"] = "Mon-Fri 07:00-20:00; Sat 08:00-12:00";
    seeds["rules/night"] = "Mon 22:00-24:00; Tue 00:00-06:00,07:30-19:30; Sun closed";
    seeds["rules/burst"] = "5/10";

    bool ok = true;
    const QFileInfoList samples = argc >= 3 ? QDir(argv[2]).entryInfoList({ "*.kaud" }, QDir::Files) : QFileInfoList();
    for (const QFileInfo& sample : samples) {
        QFile file(sample.filePath());
        ok = file.open(QIODevice::ReadOnly) && ok;
        seeds["auditfile/sample-" + sample.fileName()] = file.readAll();
    }
    const QFileInfoList captures = argc == 4 ? QDir(argv[3]).entryInfoList({ "*.capture" }, QDir::Files) : QFileInfoList();
    for (const QFileInfo& captured : captures) {
        QFile file(captured.filePath());
        ok = file.open(QIODevice::ReadOnly) && ok;
        seeds["capture/" + captured.fileName()] = file.readAll();
    }
    for (auto s = seeds.cbegin(); s != seeds.cend(); ++s) {
        QFile file(QString::fromLocal8Bit(argv[1]) + '/' + s.key());
        if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly) || file.write(*s) != s->size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
