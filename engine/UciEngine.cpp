/*
 * Drives the engine process through its states. Start finds and launches the program and writes
 * uci; uciok leads to the variant option and isready, and readyok flushes the commands queued
 * meanwhile. Output is read in bounded chunks, cut into lines and parsed. Every search sent counts
 * in pendingBestMoves_ and every stopped one in droppedBestMoves_, so the late answers of stopped
 * searches are swallowed in order. Expect arms the watchdog and Answered disarms it once nothing
 * timed is owed; Fail is the single exit, killing the process and emitting Failed at most once.
 */
#include "engine/UciEngine.h"

#include <QCoreApplication>
#include <string>

#include "engine/EngineProcesses.h"
#include "engine/UciSquare.h"
#include "record/IccsMove.h"
#include "text/ShownLine.h"

namespace tolvan {
namespace {

// Read at most this much per turn of the event loop, so a flood of output
// cannot hold the loop; the rest is read on the next turn.
constexpr qint64 kReadChunk = 64 * 1024;
// Lines in a row that mean nothing to this program; the option list of a
// large engine is a few hundred.
constexpr int kMostIdleLines = 2000;

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A command's arguments must stay on its line.
bool IsOneLine(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

QString LineFaultText(UciLineBuffer::Fault fault) {
    return fault == UciLineBuffer::Fault::LineTooLong
               ? QCoreApplication::translate("tolvan::UciEngine", "一行超過 %1 位元組")
                     .arg(UciLineBuffer::kMaxLine)
               : QCoreApplication::translate("tolvan::UciEngine", "含有控制字元");
}

}  // namespace

QString UciEngine::FindProgram(const QString& program) {
    return LookUpEngineProgram(program).path;
}

UciEngine::UciEngine(QObject* parent) : QObject(parent) {
    watchdog_.setSingleShot(true);
    // Fires only when Expect armed it and nothing answered in time; the interval is shown in
    // seconds with one decimal, so 5500 ms reads 5.5.
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        Fail(EngineFailure::Hung,
             tr("%1 秒內沒有回答").arg(watchdog_.interval() / 1000.0, 0, 'f', 1));
    });
}

UciEngine::~UciEngine() {
    if (!process_ || process_->state() == QProcess::NotRunning) return;
    // Hand the process over to end by itself: quit now, killed after the grace.
    process_->disconnect(this);
    // Unparented so the process outlives this object; it deletes itself on finished.
    process_->setParent(nullptr);
    // A failed engine was already killed by Fail, so no quit is written to it.
    if (state_ != State::Failed) process_->write("quit\n");
    QProcess* process = process_;
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // The timer is tied to the process, so the kill is dropped if the process ended and was
    // deleted before the grace ran out.
    QTimer::singleShot(grace_, process, [process] { process->kill(); });
}

void UciEngine::Start(const QString& program) {
    // Only one Start per object: a second call, or one after a failure, is ignored.
    if (state_ != State::Idle) return;
    const EngineProgramLookup lookup = LookUpEngineProgram(program);
    if (lookup.fault) {
        program_ = lookup.named;
        // Reported from the event loop, so no Failed is emitted from inside Start itself.
        FailLater(*lookup.fault, lookup.detail);
        return;
    }
    program_ = lookup.path;
    process_ = new QProcess(this);
    // The engine's own complaints are not ours to show, nor to hold.
    process_->setStandardErrorFile(QProcess::nullDevice());
    EngineProcesses::DieWithProgram(*process_);
    connect(process_, &QProcess::readyReadStandardOutput, this, &UciEngine::ReadOutput);
    connect(process_, &QProcess::finished, this, &UciEngine::OnFinished);
    connect(process_, &QProcess::errorOccurred, this, &UciEngine::OnError);
    state_ = State::Handshake;
    process_->start(program_, {});
    EngineProcesses::Track(process_);
    // Write and not Send: in Handshake, Send would queue uci until Ready, and Ready never comes
    // without it.
    Write("uci");
    // The handshake must finish within kStartTime plus the grace.
    Expect(kStartTime);
}

void UciEngine::SetOption(std::string_view name, std::string_view value) {
    // A line break in the name or value would start a second command, so such a call is dropped
    // without a word.
    if (!IsOneLine(name) || !IsOneLine(value)) return;
    Send("setoption name " + Bytes(name) + " value " + Bytes(value));
}

void UciEngine::PressButton(std::string_view name) {
    if (!IsOneLine(name)) return;
    Send("setoption name " + Bytes(name));
}

void UciEngine::NewGame() {
    Send("ucinewgame");
}

void UciEngine::SetPosition(const GamePosition& start, std::span<const Move> moves) {
    Send(Bytes(UciPositionCommand(start, moves)));
}

void UciEngine::Go(SearchLimit limit, std::span<const Move> searchMoves) {
    if (state_ == State::Failed) return;
    // Stopping first makes the old search's bestmove count as dropped, so it is never taken for
    // this one.
    Stop();
    QByteArray go;
    switch (limit.kind) {
        case SearchLimit::Kind::MoveTime:
            go = "go movetime " + QByteArray::number(limit.value);
            // A timed search owes its answer within its time plus the grace; movetime 1000 arms
            // 6000 ms with the default grace.
            Expect(std::chrono::milliseconds{limit.value});
            break;
        case SearchLimit::Kind::Depth:
            go = "go depth " + QByteArray::number(limit.value);
            Expect(kDepthSearchTime);
            break;
        // No deadline: an endless search leaves the watchdog as it is.
        case SearchLimit::Kind::Infinite:
            go = "go infinite";
            break;
    }
    // Last: the engine takes every word after it as a move.
    if (!searchMoves.empty()) {
        go += " searchmoves";
        for (const Move move : searchMoves)
            go += " " + QByteArray::fromStdString(UciMoveText(move));
    }
    Send(go);
    // Counted even while the command waits in the queue; its bestmove comes once the command is
    // written.
    ++pendingBestMoves_;
    liveIsInfinite_ = limit.kind == SearchLimit::Kind::Infinite;
}

void UciEngine::Stop() {
    // Nothing to stop when every pending search is already dropped.
    if (state_ == State::Failed || liveSearches() == 0) return;
    Send("stop");
    // The stopped search still answers with a bestmove, which HandleBestMove will swallow.
    ++droppedBestMoves_;
    // A search without an end now owes its answer within the grace.
    if (liveIsInfinite_) Expect(std::chrono::milliseconds{0});
    liveIsInfinite_ = false;
}

void UciEngine::RejectMove(Move move) {
    Fail(EngineFailure::IllegalMove, tr("%1，即 %2")
                                         .arg(QString::fromStdString(UciMoveText(move)),
                                              QString::fromStdString(IccsText(move))));
}

void UciEngine::Send(const QByteArray& command) {
    // Before Ready commands wait in queued_ in order; after a failure they are discarded.
    if (state_ == State::Ready) {
        Write(command);
    } else if (state_ != State::Failed) {
        queued_.append(command);
    }
}

void UciEngine::Write(const QByteArray& command) {
    process_->write(command + '\n');
}

void UciEngine::ReadOutput() {
    // Cleared first, so this run may schedule the next one.
    readScheduled_ = false;
    if (!process_ || state_ == State::Failed) return;
    const QByteArray chunk = process_->read(kReadChunk);
    const auto fault =
        lines_.Feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())),
                    [this](std::string_view line) { HandleLine(line); });
    if (fault != UciLineBuffer::Fault::None) {
        Fail(EngineFailure::Garbage, LineFaultText(fault));
        return;
    }
    // Bytes left over are read on a later turn through a zero-delay timer; readScheduled_ keeps at
    // most one such call waiting.
    if (state_ != State::Failed && process_->bytesAvailable() > 0 && !readScheduled_) {
        readScheduled_ = true;
        QTimer::singleShot(0, this, &UciEngine::ReadOutput);
    }
}

void UciEngine::HandleLine(std::string_view line) {
    if (state_ == State::Failed) return;
    const UciReply reply = ReadUciLine(line);
    if (reply.kind == UciReplyKind::Other) {
        // Counts only unbroken runs, since every meaningful line resets the count; the 2001st idle
        // line in a row fails the engine.
        if (++idleLines_ > kMostIdleLines) {
            Fail(EngineFailure::Garbage, tr("%1 行沒有意義的輸出").arg(idleLines_));
        }
        return;
    }
    idleLines_ = 0;
    switch (reply.kind) {
        // The engine's words reach the status line, the event log and the
        // record: outside text, nothing in it may hide or turn the words around.
        case UciReplyKind::Malformed:
            Fail(EngineFailure::Garbage, QString::fromStdString(ShownLine(reply.text)));
            break;
        case UciReplyKind::IdName:
            if (state_ == State::Handshake)
                name_ = QString::fromStdString(ShownLine(reply.text)).trimmed().left(200);
            break;
        case UciReplyKind::UciOk:
            if (state_ != State::Handshake) break;
            state_ = State::Preparing;
            // Written directly, because Send would queue these until Ready, and Ready needs the
            // readyok that isready brings.
            Write("setoption name UCI_Variant value xiangqi");
            Write("isready");
            break;
        case UciReplyKind::ReadyOk:
            if (state_ != State::Preparing) break;
            state_ = State::Ready;
            // Queued commands go out in order before Ready is emitted, so whatever a slot sends on
            // Ready follows them.
            for (const QByteArray& command : std::exchange(queued_, {})) Write(command);
            Answered();
            emit Ready();
            break;
        case UciReplyKind::BestMove:
            HandleBestMove(reply);
            break;
        case UciReplyKind::Info:
            // Until the stopped searches have answered, what comes is theirs.
            if (liveSearches() > 0 && droppedBestMoves_ == 0) emit InfoReceived(reply.info);
            break;
        case UciReplyKind::Other:
            break;
    }
}

void UciEngine::HandleBestMove(const UciReply& reply) {
    // A bestmove with no search pending is ignored.
    if (pendingBestMoves_ == 0) return;  // not asked for
    --pendingBestMoves_;
    // Go always stops the previous search first, so every dropped search is older than the live
    // one and the first answers owed belong to them.
    const bool dropped = droppedBestMoves_ > 0;
    if (dropped) --droppedBestMoves_;
    // Called before the early return so the watchdog can stop even when the answer is discarded.
    Answered();
    if (dropped) return;
    if (reply.bestMove) {
        emit BestMove(*reply.bestMove);
    } else {
        emit NoMove();
    }
}

void UciEngine::OnFinished(int exitCode, QProcess::ExitStatus status) {
    if (state_ == State::Failed || state_ == State::Idle) return;
    // What it wrote before it ended is still read, in bounded turns.
    while (state_ != State::Failed && process_->bytesAvailable() > 0) ReadOutput();
    if (state_ == State::Failed) return;
    // The output read cleanly, so the ending itself is the failure.
    Fail(EngineFailure::Crashed,
         status == QProcess::CrashExit ? tr("程式崩潰") : tr("結束碼 %1").arg(exitCode));
}

void UciEngine::OnError(QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
        Fail(EngineFailure::FailedToStart, process_->errorString());
    }
    // A crash or a broken pipe is followed by finished, which reports it.
}

void UciEngine::Expect(std::chrono::milliseconds allowed) {
    // The deadline is the allowed time plus grace_; the 0 ms that Stop passes arms grace_ alone.
    const auto wait = allowed + grace_;
    // Only lengthens: a running watchdog with a later deadline is kept, so one wait never cuts
    // another short.
    if (!watchdog_.isActive() || watchdog_.remainingTimeAsDuration() < wait) {
        watchdog_.start(wait);
    }
}

void UciEngine::Answered() {
    const bool starting = state_ == State::Handshake || state_ == State::Preparing;
    // An endless live search owes no answer by any time, so it is left out; a single pending
    // infinite search gives timed 0.
    const int timed = pendingBestMoves_ - (liveIsInfinite_ && liveSearches() > 0 ? 1 : 0);
    // During the handshake the start deadline stays armed whatever else is answered.
    if (!starting && timed == 0) watchdog_.stop();
}

void UciEngine::Fail(EngineFailure failure, const QString& detail) {
    // Reported once; later calls do nothing.
    if (state_ == State::Failed) return;
    state_ = State::Failed;
    watchdog_.stop();
    queued_.clear();
    if (process_) {
        // Detached before the kill, so the process's finished and errorOccurred signals reach none
        // of this object's slots.
        process_->disconnect(this);
        process_->kill();
    }
    emit Failed(failure, EngineFailureText(failure, program_, detail));
}

void UciEngine::FailLater(EngineFailure failure, const QString& detail) {
    // Deferred to the event loop; failure and detail are captured by value so they outlive the
    // caller.
    QTimer::singleShot(0, this, [this, failure, detail] { Fail(failure, detail); });
}

}  // namespace tolvan
