#include "table/ComputerOpponent.h"

#include <QTimer>
#include <string>
#include <utility>

#include "engine/AnalysisLines.h"
#include "engine/EngineFailure.h"
#include "engine/SearchLimit.h"
#include "match/GameLimits.h"
#include "rules/MoveJudge.h"
#include "rules/RepetitionSafeMoves.h"

namespace tolvan {
namespace {

// Long enough for a sensible suggestion, short enough to feel immediate.
// A hint is the engine's own best, whatever the computer's level.
constexpr std::chrono::milliseconds kSuggestTime{1000};

const char* const kDrawAccepted =
    QT_TRANSLATE_NOOP("tolvan::ComputerOpponent", "電腦：局勢不利，同意和局");
const char* const kDrawRefused =
    QT_TRANSLATE_NOOP("tolvan::ComputerOpponent", "電腦：我方形勢不差，不同意和局");

}  // namespace

ComputerOpponent::ComputerOpponent(ComputerGame game, OpponentListener& table, QObject* parent)
    : QObject(parent), game_(std::move(game)), table_(table), engine_(new UciEngine(this)) {
    connect(engine_, &UciEngine::Ready, this, [this] {
        if (seated_) return;
        seated_ = true;
        emit seated();
    });
    connect(engine_, &UciEngine::BestMove, this, &ComputerOpponent::OnBestMove);
    connect(engine_, &UciEngine::NoMove, this, &ComputerOpponent::OnNoMove);
    connect(engine_, &UciEngine::InfoReceived, this, [this](const EngineInfo& info) {
        if (thinking_ == Searching::Own && info.multiPv == 1 && info.score &&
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
    // untranslated: the name goes into the record's Red or Black tag, for other programs too
    const QString name = engine_->Name().isEmpty() ? QStringLiteral("電腦") : engine_->Name();
    // untranslated: a tag value as well
    return QStringLiteral("%1 (等級 %2)").arg(name).arg(game_.level);
}

void ComputerOpponent::Begin(char side, int timeIndex, int handicap) {
    side_ = side;
    moveLimitSeconds_ = MoveSeconds(timeIndex);
    start_ = OpeningPosition(handicap);
    position_ = start_;
    moves_.clear();
    judge_ = RepetitionJudge(start_);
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
void ComputerOpponent::NewGame(int timeIndex, int handicap) {
    Begin(kGreenSide, timeIndex, handicap);
}

// The match has judged the player's move.
void ComputerOpponent::OwnMove(Move playerView, std::string_view /*remark*/) {
    if (!running_ || position_.toMove == side_) return;
    const Move move = SeatMove(playerView, OtherSide(side_));
    position_ = Played(position_, move);
    moves_.push_back(move);
    const bool repetitionEnds = judge_.Play(move).outcome != RepetitionOutcome::None;
    // Mated or stalemated, or a verdict of the repetition rule: the match has
    // ended the game with this move.
    if (repetitionEnds || LegalMoveCount(position_) == 0) {
        GameOver();
        return;
    }
    Think();
}

void ComputerOpponent::Think() {
    engine_->Stop();  // a suggestion still being searched
    if (std::exchange(fullStrength_, false)) {
        for (const auto& [name, value] : StrengthOptions(game_.level))
            engine_->SetOption(name, value);
    }
    thinking_ = Searching::Own;
    Search(SearchLimit::MoveTime(ThinkTime(game_.level, moveLimitSeconds_)));
}

void ComputerOpponent::Search(SearchLimit limit) {
    engine_->SetPosition(start_, moves_);
    engine_->Go(limit, RepetitionSafeMoves(judge_));
}

void ComputerOpponent::Suggest() {
    if (!running_ || position_.toMove == side_ || engine_->HasFailed()) return;
    engine_->Stop();
    for (const auto& [name, value] : FullStrengthOptions()) engine_->SetOption(name, value);
    // Each hint searches afresh, so that asking again in a position gives the same move.
    engine_->PressButton("Clear Hash");
    fullStrength_ = true;
    thinking_ = Searching::Hint;
    Search(SearchLimit::MoveTime(kSuggestTime));
}

void ComputerOpponent::GameOver() {
    running_ = false;
    if (engine_->IsSearching()) engine_->Stop();
    thinking_ = Searching::None;
}

void ComputerOpponent::AnswerDraw(bool accept) {
    if (accept) GameOver();
}

// Answered from the event loop, not from inside the match's own call.
void ComputerOpponent::OfferDraw() {
    if (!running_) return;
    const bool accept = lastScore_ && AcceptsDrawOffer(*lastScore_);
    QTimer::singleShot(0, this, [this, accept] {
        if (!running_) return;
        table_.OnWords(tr(accept ? kDrawAccepted : kDrawRefused).toStdString());
        if (accept) GameOver();
        table_.OnDrawAnswer(accept);
    });
}

void ComputerOpponent::OnBestMove(Move move) {
    const Searching search = thinking_;
    thinking_ = Searching::None;
    if (search == Searching::Hint) {
        if (IsAcceptableRecordMove(position_, move)) emit suggested(move);
        return;
    }
    if (search != Searching::Own || !running_ || position_.toMove != side_) return;
    Play(move);
}

// Played here first, as the match will play it: whatever the match shows on
// the way finds the computer already waiting for the player. A move the
// match refuses is the engine's failure.
void ComputerOpponent::Play(Move move) {
    const GamePosition before = position_;
    position_ = Played(position_, move);
    moves_.push_back(move);
    // The player is left without a move, or the repetition rule has its
    // verdict: the match ends the game with this one. A move the match
    // refuses is not judged.
    const bool repetitionEnds = IsAcceptableRecordMove(before, move) &&
                                judge_.Play(move).outcome != RepetitionOutcome::None;
    if (repetitionEnds || LegalMoveCount(position_) == 0) running_ = false;
    if (table_.OnMove(SeatMove(move, side_), std::nullopt)) return;
    position_ = before;
    moves_.pop_back();
    // Taken back from the judge too, which has no undo: rare enough to judge
    // the game again.
    judge_ = RepetitionJudge(start_);
    for (const Move m : moves_) judge_.Play(m);
    engine_->RejectMove(move);  // Failed follows, naming the move
}

// Our rules leave the computer no move only after the player's move ended the game,
// and then it is not asked; an engine that finds none where we see some is wrong.
void ComputerOpponent::OnNoMove() {
    const Searching search = thinking_;
    thinking_ = Searching::None;
    if (search != Searching::Own || !running_ || LegalMoveCount(position_) == 0) return;
    Fail(EngineFailureText(EngineFailure::Garbage, engine_->Program(),
                           QStringLiteral("bestmove (none)")));
}

void ComputerOpponent::Fail(const QString& text) {
    running_ = false;
    thinking_ = Searching::None;
    if (failedSaid_) return;
    failedSaid_ = true;
    emit failed(text);
}

}  // namespace tolvan
