#include "table/ComputerOpponent.h"

#include <QTimer>
#include <string>

#include "engine/AnalysisLines.h"
#include "engine/EngineFailure.h"
#include "engine/SearchLimit.h"
#include "match/Remarks.h"
#include "net/HandleLine.h"
#include "rules/Check.h"
#include "rules/MoveJudge.h"
#include "rules/Notation.h"

namespace tolvan {
namespace {

constexpr int kSecondsPerMinute = 60;
// Long enough for a sensible suggestion, short enough to feel immediate.
constexpr std::chrono::milliseconds kSuggestTime{300};

const QString kDrawAccepted = QStringLiteral("電腦：局勢不利，同意和局");
const QString kDrawRefused = QStringLiteral("電腦：我方形勢不差，不同意和局");

// The text a peer sends with its move: the mover's own notation, "將軍!" on
// check and the loser's "無棋" when nothing is left to the other side.
std::string MoveText(const GamePosition& before, Move move, char mover) {
    const Position seat = SeatView(before, mover);
    const Move own = SeatMove(move, mover);
    std::string text = MoveNotation(seat, own.from.col, own.from.row, own.to.col, own.to.row);
    Position after = SeatView(Played(before, move), mover);
    bool won = false;
    if (IsGeneralAttacked(after, AttackMode::Winning)) {
        text += kCheckEnding;
        won = IsCheckmate(after);
    } else {
        won = IsStalemate(after);
    }
    if (won) text += kMateEnding;
    return NumeralsToDigits(text);
}

}  // namespace

ComputerOpponent::ComputerOpponent(ComputerGame game, MessageHandler& table, QObject* parent)
    : QObject(parent), game_(std::move(game)), table_(table), engine_(new UciEngine(this)) {
    connect(engine_, &UciEngine::Ready, this, [this] {
        if (seated_) return;
        seated_ = true;
        emit seated();
    });
    connect(engine_, &UciEngine::BestMove, this, &ComputerOpponent::OnBestMove);
    connect(engine_, &UciEngine::NoMove, this, &ComputerOpponent::OnNoMove);
    connect(engine_, &UciEngine::InfoReceived, this, [this](const EngineInfo& info) {
        if (thinking_ == Search::Own && info.multiPv == 1 && info.score &&
            info.score->bound == EngineScore::Bound::Exact)
            lastScore_ = info.score;
    });
    connect(engine_, &UciEngine::Failed, this,
            [this](EngineFailure, const QString& text) { Fail(text); });
}

void ComputerOpponent::Start() {
    engine_->Start(game_.program);
    for (const auto& [name, value] : StrengthOptions(game_.level)) engine_->SetOption(name, value);
}

QString ComputerOpponent::Name() const {
    const QString name = engine_->Name().isEmpty() ? QStringLiteral("電腦") : engine_->Name();
    return QStringLiteral("%1 (等級 %2)").arg(name).arg(game_.level);
}

void ComputerOpponent::Deliver(std::string_view line) {
    HandleLine(line, *this);
}

void ComputerOpponent::Begin(char side, int timeIndex, int handicap) {
    side_ = side;
    moveLimitSeconds_ = timeIndex * kSecondsPerMinute;
    start_ = OpeningPosition(handicap);
    position_ = start_;
    moves_.clear();
    lastScore_.reset();
    running_ = true;
    engine_->NewGame();
}

void ComputerOpponent::OpenGame() {
    Begin(kRedSide, game_.timeIndex, game_.handicap);
    table_.OnNewGame(game_.timeIndex, game_.handicap);
    Think();
}

// The player's game: the player is red.
void ComputerOpponent::OnNewGame(int timeIndex, int handicap) {
    Begin(kGreenSide, timeIndex, handicap);
}

void ComputerOpponent::OnMove(const MoveMessage& message) {
    if (!running_ || position_.toMove == side_) return;
    const char player = OtherSide(side_);
    const Move move =
        SeatMove({{message.fromCol, message.fromRow}, {message.toCol, message.toRow}}, player);
    if (!IsAcceptableRecordMove(position_, move)) return;  // the match judged it already
    position_ = Played(position_, move);
    moves_.push_back(move);
    // Mated or stalemated: the player's text said so, and the match has ended.
    if (LegalMoveCount(position_) == 0) {
        GameOver();
        return;
    }
    Think();
}

void ComputerOpponent::Think() {
    engine_->Stop();  // a suggestion still being searched
    engine_->SetPosition(start_, moves_);
    thinking_ = Search::Own;
    engine_->Go(SearchLimit::MoveTime(ThinkTime(game_.level, moveLimitSeconds_)));
}

void ComputerOpponent::Suggest() {
    if (!running_ || position_.toMove == side_ || engine_->HasFailed()) return;
    engine_->Stop();
    engine_->SetPosition(start_, moves_);
    thinking_ = Search::Hint;
    engine_->Go(SearchLimit::MoveTime(kSuggestTime));
}

void ComputerOpponent::GameOver() {
    running_ = false;
    if (engine_->IsSearching()) engine_->Stop();
    thinking_ = Search::None;
}

// Answered from the event loop, not from inside the match's own call.
void ComputerOpponent::OnDrawOffer() {
    if (!running_) return;
    const bool accept = lastScore_ && AcceptsDrawOffer(*lastScore_);
    QTimer::singleShot(0, this, [this, accept] {
        if (!running_) return;
        table_.OnChat((accept ? kDrawAccepted : kDrawRefused).toStdString());
        if (accept) {
            GameOver();
            table_.OnDrawAccepted();
        } else {
            table_.OnDrawRefused();
        }
    });
}

void ComputerOpponent::OnBestMove(Move move) {
    const Search search = thinking_;
    thinking_ = Search::None;
    if (search == Search::Hint) {
        if (IsAcceptableRecordMove(position_, move)) emit suggested(move);
        return;
    }
    if (search != Search::Own || !running_ || position_.toMove != side_) return;
    if (!IsAcceptableRecordMove(position_, move)) {
        engine_->RejectMove(move);  // Failed follows, naming the move
        return;
    }
    Play(move);
}

void ComputerOpponent::Play(Move move) {
    const std::string text = MoveText(position_, move, side_);
    const Move own = SeatMove(move, side_);
    position_ = Played(position_, move);
    moves_.push_back(move);
    if (text.find(remark::kNoMoveLeft) != std::string::npos) running_ = false;
    table_.OnMove({own.from.col, own.from.row, own.to.col, own.to.row, text});
}

// Our rules leave the computer no move only after the player's text said so,
// and then it is not asked; an engine that finds none where we see some is wrong.
void ComputerOpponent::OnNoMove() {
    const Search search = thinking_;
    thinking_ = Search::None;
    if (search != Search::Own || !running_ || LegalMoveCount(position_) == 0) return;
    Fail(EngineFailureText(EngineFailure::Garbage, engine_->Program(),
                           QStringLiteral("bestmove (none)")));
}

void ComputerOpponent::Fail(const QString& text) {
    running_ = false;
    thinking_ = Search::None;
    if (failedSaid_) return;
    failedSaid_ = true;
    emit failed(text);
}

}  // namespace tolvan
