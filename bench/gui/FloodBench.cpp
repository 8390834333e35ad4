// What a hostile peer's flood costs a waiting window: for each kind of line,
// a peer on a thread of its own sends 200,000 of them, then the window's
// memory growth is read, and a real move is played at the real 300 ms pace:
// the window's answer must reach the peer within about one pace, not behind
// queued replies.
// Run: QT_QPA_PLATFORM=offscreen build/bench/gui/tolvan-flood [lines]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "bench/gui/BoardClicks.h"
#include "bench/gui/RunUntil.h"
#include "main/GameButtons.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/NewGameForm.h"
#include "net/WSocket.h"
#include "rules/Geometry.h"
#include "shell/Modal.h"
#include "shell/SoundCues.h"
#include "tests/gui/Controls.h"

using namespace tolvan::controls;

namespace tolvan {
namespace {

class SilentCues : public CuePlayer {
  public:
    void PlaySoundCue(const QString&) override {}
};

long RssKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// The peer: a blocking socket; a reader thread keeps a count of the lines
// that came and the time the last "mov" came.
class Peer {
  public:
    explicit Peer(std::uint16_t port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
        clock_.start();
        reader_ = std::thread([this] { Read(); });
    }
    ~Peer() {
        shutdown(fd_, SHUT_RDWR);
        reader_.join();
        close(fd_);
    }
    bool Connected() const { return connected_; }

    void Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = write(fd_, bytes.data() + sent, bytes.size() - sent);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }
    long long Lines() const { return lines_; }
    long long MovesReceived() const { return moves_; }
    qint64 LastMoveAtMs() const { return lastMoveMs_; }
    qint64 NowMs() const { return clock_.elapsed(); }

  private:
    void Read() {
        char buffer[4096];
        std::string tail;
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return;
            tail.append(buffer, static_cast<std::size_t>(n));
            std::size_t end;
            while ((end = tail.find("\r\n")) != std::string::npos) {
                if (tail.compare(0, 3, "mov") == 0) {
                    lastMoveMs_ = clock_.elapsed();
                    ++moves_;
                }
                ++lines_;
                tail.erase(0, end + 2);
            }
        }
    }

    int fd_ = -1;
    bool connected_ = false;
    QElapsedTimer clock_;
    std::thread reader_;
    std::atomic<long long> lines_{0};
    std::atomic<long long> moves_{0};
    std::atomic<qint64> lastMoveMs_{0};
};

struct FloodKind {
    const char* name;
    bool ours;  // the peer announces the extensions of our copies
    // Lines before the flood, the flooded line, and whether our game runs meanwhile.
    std::string before;
    std::string line;
    bool ownGame;
};

const std::string kExt = "extnewrule,beat,resume,digest,utf8\r\n";

struct Figures {
    long growthKb;
    qint64 floodMs;
    qint64 answerMs;
    long long linesBack;
};

Figures Flood(const FloodKind& kind, int count) {
    SilentCues cues;
    MainFormOptions options;
    options.arguments = {QStringLiteral("/w")};
    options.port = 0;
    options.cues = &cues;
    TMainForm form(options);
    Peer peer(form.table().Link().Server().LocalPort());
    RunUntil([&] { return form.table().Linked(); }, 5000);
    peer.Send("ver1.0.3\r\n" + (kind.ours ? kExt : std::string()));
    RunUntil([&] { return false; }, 400);
    if (kind.ownGame) {
        ScopedModalAnswerer ok([](QDialog& dialog) {
            auto& choice = dynamic_cast<TNewGameForm&>(dialog);
            choice.TimeChoices->button(0)->click();
            choice.OKButton->click();
            return choice.result();
        });
        form.Buttons().NewGameButtonClick();
    }
    peer.Send(kind.before);
    RunUntil([&] { return false; }, 700);  // the replies of the set-up leave at their pace
    const long rssBefore = RssKb();
    const long long linesBefore = peer.Lines();

    QElapsedTimer flood;
    flood.start();
    // Written a thousand lines at a time, so the peer's own memory stays small.
    std::thread sender([&] {
        std::string chunk;
        for (int i = 0; i < 1000; ++i) chunk += kind.line;
        for (int sent = 0; sent < count; sent += 1000) peer.Send(chunk);
        peer.Send("chtEND\r\n");
    });
    RunUntil(
        [&] {
            return !form.ChatLog().isEmpty() &&
                   form.ChatLog().last().endsWith(QStringLiteral("END"));
        },
        600000);
    sender.join();
    const qint64 floodMs = flood.elapsed();
    RunUntil([&] { return false; }, 700);
    const long rssAfter = RssKb();

    // A real move: the window answers as soon as it may.
    const long long movesBefore = peer.MovesReceived();
    const qint64 askedAt = peer.NowMs();
    if (!form.CurrentMatch().GameRunning() || !form.MyTurn()) {
        if (!form.CurrentMatch().GameRunning()) peer.Send("new00\r\n");
        RunUntil([&] { return form.CurrentMatch().GameRunning(); }, 5000);
        peer.Send("mov8,8,5,8,炮二平五\r\n");
        RunUntil([&] { return form.MyTurn(); }, 5000);
        PlayMove(form, {2, 8}, {5, 8});
    } else {
        PlayMove(form, {8, 8}, {5, 8});
    }
    RunUntil([&] { return peer.MovesReceived() > movesBefore; }, 60000);
    const qint64 answerMs = peer.MovesReceived() > movesBefore ? peer.LastMoveAtMs() - askedAt : -1;
    return {rssAfter - rssBefore, floodMs, answerMs, peer.Lines() - linesBefore};
}

}  // namespace
}  // namespace tolvan

int main(int argc, char** argv) {
    using namespace tolvan;
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    const int count = argc > 1 ? std::atoi(argv[1]) : 200000;
    const FloodKind kinds[] = {
        {"dig", true, "new00\r\nsur\r\n", "dig3,0123456789abcdef\r\n", false},
        {"dif", true, "new00\r\nsur\r\n", "dif3\r\n", false},
        {"sur", false, "new00\r\nsur\r\n", "sur\r\n", false},
        {"tim", false, "new00\r\nsur\r\n", "tim\r\n", false},
        {"win", false, "new00\r\nsur\r\n", "win\r\n", false},
        {"cht", false, "", "chtflood flood flood\r\n", false},
        {"chu", true, "", "chu洪水 flood 😀\r\n", false},
        {"hbt", true, "", "hbt\r\n", false},
        {"new", false, "", "new00\r\n", true},
        {"dw0", false, "new00\r\n", "dw0\r\n", false},
    };
    std::printf("%d lines of each kind; pace 300 ms\n", count);
    std::printf("%-5s %12s %12s %14s %12s\n", "kind", "RSS +KB", "flood ms", "answer ms",
                "lines back");
    for (const FloodKind& kind : kinds) {
        const Figures f = Flood(kind, count);
        std::printf("%-5s %12ld %12lld %14lld %12lld\n", kind.name, f.growthKb,
                    static_cast<long long>(f.floodMs), static_cast<long long>(f.answerMs),
                    f.linesBack);
        std::fflush(stdout);
    }
    return 0;
}
