// A UCI xiangqi engine run as a child process and spoken to without ever
// waiting on it: commands are written and answers arrive as signals. The
// engine's output is checked line by line (UciLineBuffer, ReadUciLine); every
// wait for an answer is bounded by a watchdog. Whatever ends the engine's use
// is reported once, through Failed, and the engine is then inert.
//
// Moves and positions are in the red frame of the records (GamePosition). The
// engine's moves are not judged here: the caller checks a best move against
// its own position (IsAcceptableRecordMove) before playing it, and hands a
// refused one back to RejectMove, so that every end is reported alike.
//
// Slots connected to these signals must not delete the engine directly; use
// deleteLater.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <chrono>
#include <span>
#include <string_view>

#include "engine/EngineFailure.h"
#include "engine/EngineProgram.h"
#include "engine/SearchLimit.h"
#include "engine/UciLineBuffer.h"
#include "engine/UciReply.h"
#include "rules/GamePosition.h"

namespace tolvan {

class UciEngine : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kDefaultProgram = kDefaultEngineProgram;
    // The grace an engine gets beyond the time it was allowed.
    static constexpr std::chrono::milliseconds kGrace{5000};
    // Allowed for starting up and answering uci and isready.
    static constexpr std::chrono::milliseconds kStartTime{5000};
    // Allowed for a search to a depth, which names no time.
    static constexpr std::chrono::milliseconds kDepthSearchTime{60000};

    // The program to run for `program` (LookUpEngineProgram); empty when
    // there is none to run. An empty `program` means kDefaultProgram.
    static QString FindProgram(const QString& program = {});

    explicit UciEngine(QObject* parent = nullptr);
    // A running engine is asked to quit and left to end on its own (killed
    // after the grace); nothing waits for it. One still running when the
    // application quits is ended then (EngineProcesses).
    ~UciEngine() override;

    // Starts the program and shakes hands: uci, the xiangqi variant, isready.
    // Ready or Failed follows, never from inside this call. Commands given
    // before Ready are kept and sent once the engine is ready.
    void Start(const QString& program = {});

    void SetOption(std::string_view name, std::string_view value);
    // A button option, such as "Clear Hash": set with no value.
    void PressButton(std::string_view name);
    // The engine forgets what it learnt of the last game.
    void NewGame();
    void SetPosition(const GamePosition& start, std::span<const Move> moves);
    // Searches the last position set, among `searchMoves` (red frame) only
    // when some are given. A search still running is stopped first, and its
    // answer dropped.
    void Go(SearchLimit limit, std::span<const Move> searchMoves = {});
    // Ends the running search; its best move is dropped.
    void Stop();
    // The caller's rules refused `move` (red frame), the engine's best move:
    // the engine is ended and Failed reports IllegalMove, naming the move.
    void RejectMove(Move move);

    bool HasFailed() const { return state_ == State::Failed; }
    // Whether a search's best move is still to come.
    bool IsSearching() const { return liveSearches() > 0; }
    // The engine's "id name", e.g. "Fairy-Stockfish 11.1 LB 64".
    const QString& Name() const { return name_; }
    // The program run, as found by FindProgram.
    const QString& Program() const { return program_; }

    // The engine's process id while it runs, else 0.
    qint64 ProcessId() const { return process_ ? process_->processId() : 0; }

    // The grace beyond an allowed time; tests shorten it.
    void SetGrace(std::chrono::milliseconds grace) { grace_ = grace; }

  signals:
    void Ready();
    // An info line of the live search.
    void InfoReceived(const tolvan::EngineInfo& info);
    // The live search's answer, in the red frame, not yet judged.
    void BestMove(tolvan::Move move);
    // The live search found no move: the side to move is mated or stalemated.
    void NoMove();
    void Failed(tolvan::EngineFailure failure, const QString& text);

  private:
    enum class State { Idle, Handshake, Preparing, Ready, Failed };

    void Send(const QByteArray& command);
    void Write(const QByteArray& command);
    void ReadOutput();
    void HandleLine(std::string_view line);
    void HandleBestMove(const UciReply& reply);
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void OnError(QProcess::ProcessError error);
    void Expect(std::chrono::milliseconds allowed);
    void Answered();
    void Fail(EngineFailure failure, const QString& detail = {});
    void FailLater(EngineFailure failure, const QString& detail = {});
    int liveSearches() const { return pendingBestMoves_ - droppedBestMoves_; }

    QProcess* process_ = nullptr;
    QTimer watchdog_;
    UciLineBuffer lines_;
    State state_ = State::Idle;
    QString program_;
    QString name_;
    QList<QByteArray> queued_;  // written before Ready
    int pendingBestMoves_ = 0;  // searches sent and not answered
    int droppedBestMoves_ = 0;  // of those, the stopped or replaced ones
    bool liveIsInfinite_ = false;
    int idleLines_ = 0;  // lines in a row that meant nothing
    bool readScheduled_ = false;
    std::chrono::milliseconds grace_ = kGrace;
};

}  // namespace tolvan
