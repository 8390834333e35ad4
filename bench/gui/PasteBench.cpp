// The window while a huge clipboard is pasted (編輯 → 貼上棋譜, Ctrl+V): the
// longest time its event loop stood still from the paste to the refusal's
// box, and how far the process's memory rose above what it was before.
//
//   tolvan-paste [--megabytes N] [--own | --offer-utf8]
//
// The clipboard is another program's, as it is for a player: this tool
// started again as its owner, which sets N MB of text and waits. Such an
// owner offers the text as Qt programs do (text/plain, UTF8_STRING, STRING);
// with --offer-utf8 also as text/plain;charset=utf-8 bytes, as GTK programs
// and browsers do. With --own the window's own process holds it, as in the
// window tests. Needs a display with a clipboard: run on Xvfb by
// scripts/measure-paste. Prints "paste of 50 MB (another program's):
// longest loop gap 812.3 ms, memory peak +51 MB | 剪貼簿的內容太大...".
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "bench/gui/LoopProbe.h"
#include "bench/gui/RunUntil.h"
#include "main/MainForm.h"
#include "shell/Modal.h"

namespace tolvan {
namespace {

// A record, then lines of moves until `megabytes` are reached.
QString BigText(int megabytes) {
    QString text = QStringLiteral("[Event \"paste\"]\n\n");
    const QString line = QStringLiteral("1. h2e2 h9g7 2. h0g2 i9h9 3. i0h0 b9c7 4. h0h4 *\n");
    const qsizetype size = qsizetype(megabytes) * 1024 * 1024;
    text.reserve(size);
    while (text.size() + line.size() <= size) text += line;
    return text;
}

// "VmRSS" or "VmHWM" (the peak) of this process, in kB.
long MemoryKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field)) + 1).trimmed().split(' ')[0].toLong();
    return -1;
}

// From now on VmHWM counts from the present size.
void ResetMemoryPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

int RunOwner(int megabytes, bool offerUtf8) {
    auto* mime = new QMimeData;
    mime->setText(BigText(megabytes));
    if (offerUtf8) mime->setData(QStringLiteral("text/plain;charset=utf-8"), mime->text().toUtf8());
    QGuiApplication::clipboard()->setMimeData(mime);
    std::printf("ready\n");
    std::fflush(stdout);
    // Holds the clipboard until the measuring process ends it.
    return QCoreApplication::exec();
}

}  // namespace
}  // namespace tolvan

int main(int argc, char* argv[]) {
    using namespace tolvan;
    int megabytes = 50;
    bool own = false;
    bool owner = false;
    bool offerUtf8 = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offer-utf8") == 0) offerUtf8 = true;
        if (std::strcmp(argv[i], "--megabytes") == 0 && i + 1 < argc)
            megabytes = std::atoi(argv[++i]);
        if (std::strcmp(argv[i], "--own") == 0) own = true;
        if (std::strcmp(argv[i], "--owner") == 0 && i + 1 < argc) {
            owner = true;
            megabytes = std::atoi(argv[++i]);
        }
    }
    QApplication app(argc, argv);
    if (owner) return RunOwner(megabytes, offerUtf8);

    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_DATA_HOME", (config.path() + QStringLiteral("/data")).toUtf8());

    QProcess ownerProcess;
    if (own) {
        QGuiApplication::clipboard()->setText(BigText(megabytes));
    } else {
        ownerProcess.setProgram(QCoreApplication::applicationFilePath());
        QStringList arguments{QStringLiteral("--owner"), QString::number(megabytes)};
        if (offerUtf8) arguments << QStringLiteral("--offer-utf8");
        ownerProcess.setArguments(arguments);
        ownerProcess.start();
        if (!ownerProcess.waitForReadyRead(30000)) {
            std::fprintf(stderr, "the clipboard's owner did not start\n");
            return 1;
        }
        // Until this process sees the other's text on the clipboard.
        if (!RunUntil(
                [] {
                    return !QGuiApplication::clipboard()->ownsClipboard() &&
                           QGuiApplication::clipboard()->mimeData()->hasText();
                },
                10000))
            return 1;
    }

    TMainForm form;
    form.show();
    RunUntil([] { return false; }, 500);

    QString said;
    ScopedModalAnswerer answerer([&](QDialog& box) {
        said = box.property("text").toString();
        return 0;
    });
    LoopProbe probe;
    probe.Start();
    RunUntil([] { return false; }, 200);
    ResetMemoryPeak();
    const long before = MemoryKb("VmRSS:");
    probe.Start();
    QTimer::singleShot(20, &form, [&] { form.PasteRecord1->trigger(); });
    const bool answered = RunUntil([&] { return !said.isEmpty(); }, 60000);
    RunUntil([] { return false; }, 200);
    const double gapMs = probe.LongestMs();
    const long peak = MemoryKb("VmHWM:");

    if (!own) {
        ownerProcess.kill();
        ownerProcess.waitForFinished(5000);
    }
    const char* whose = own         ? "this process's own"
                        : offerUtf8 ? "another program's, also as UTF-8 bytes"
                                    : "another program's";
    std::printf("paste of %d MB (%s): longest loop gap %.1f ms, memory peak +%ld MB | %s\n",
                megabytes, whose, gapMs, (peak - before) / 1024,
                answered ? said.simplified().toUtf8().constData() : "no box");
    return answered ? 0 : 1;
}
