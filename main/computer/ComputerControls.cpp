// The window's side of the computer: the 電腦 menu, its dialog, the link
// controls while it plays, the engine's suggestion on the board and the
// analysis panel. The game itself is the table's.
#include "main/computer/ComputerControls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "engine/EngineFailure.h"
#include "engine/EngineProgram.h"
#include "main/AnalysisPanel.h"
#include "main/BoardMarks.h"
#include "main/ComputerGameForm.h"
#include "main/ConnectionPanel.h"
#include "main/board/BoardView.h"
#include "main/review/GameReview.h"
#include "shell/Modal.h"
#include "shell/Settings.h"
#include "table/ComputerOpponent.h"
#include "table/Table.h"

namespace tolvan {
namespace {

constexpr int kAnalysisWidth = 240;
const char* const kNoAnalysisInGame =
    QT_TRANSLATE_NOOP("tolvan::ComputerControls", "對局進行中不能分析");

QAction* MakeAction(QMenu* menu, const QString& name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

}  // namespace

ComputerControls::ComputerControls(Table& table, BoardView& board, ConnectionPanel& connection,
                                   QMenuBar* menus, QWidget* client, int panelLeft,
                                   const GameReview& review)
    : QObject(client),
      table_(table),
      board_(board),
      connection_(connection),
      client_(client),
      review_(review) {
    setObjectName(QStringLiteral("Computer"));
    BuildMenu(menus);
    Analysis = new AnalysisPanel(EngineProgram(), client);
    Analysis->setGeometry(panelLeft, 0, kAnalysisWidth, client->height());
    Analysis->hide();
    Wire();
}

QString ComputerControls::EngineProgram() const {
    return Settings().Engine();
}

void ComputerControls::BuildMenu(QMenuBar* menus) {
    auto* menu = new QMenu(tr("電腦(&C)"), menus);
    menu->setObjectName(QStringLiteral("Computer1"));
    // Before 說明, the last menu.
    const QList<QAction*> before = menus->actions();
    menus->insertMenu(before.isEmpty() ? nullptr : before.last(), menu);
    ComputerGame1 = MakeAction(menu, QStringLiteral("ComputerGame1"), tr("與電腦對弈(&C)..."));
    Hint1 = MakeAction(menu, QStringLiteral("Hint1"), tr("提示(&T)"));
    Analysis1 = MakeAction(menu, QStringLiteral("Analysis1"), tr("分析(&Y)"));
    Analysis1->setCheckable(true);
    // The menu says how to get an engine when there is none to run, and that
    // the one named cannot run.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const EngineProgramLookup lookup = LookUpEngineProgram(EngineProgram());
        const QString missing =
            !lookup.fault ? QString()
            : lookup.fault == EngineFailure::NotFound
                ? tr("（未安裝引擎：%1）").arg(QLatin1String(kInstallEngineCommand))
                : tr("（設定的引擎無法執行）");
        ComputerGame1->setText(tr("與電腦對弈(&C)...") + missing);
        Hint1->setText(tr("提示(&T)") + missing);
        Analysis1->setText(tr("分析(&Y)") + missing);
        ComputerGame1->setEnabled(!table_.Linked());
    });
}

void ComputerControls::Wire() {
    connect(ComputerGame1, &QAction::triggered, this, &ComputerControls::ComputerGame1Click);
    connect(Hint1, &QAction::triggered, this, &ComputerControls::Hint1Click);
    connect(Analysis1, &QAction::triggered, this, &ComputerControls::Analysis1Click);
    connect(Analysis, &AnalysisPanel::closed, this,
            [this](const QString& why) { CloseAnalysis(why); });
    connect(&table_, &Table::computerSeated, this, [this] {
        emit statusReported(tr("與電腦對弈：%1").arg(table_.Computer()->Name()));
        emit seated(true);
        connect(table_.Computer(), &ComputerOpponent::suggested, this, [this](Move redFrame) {
            const Match& match = table_.CurrentMatch();
            if (!match.MyTurn()) return;
            board_.Marks->SetSuggestion(SeatMove(redFrame, match.MySide()));
        });
        RefreshComputerControls();
    });
    connect(&table_, &Table::computerLeft, this, [this] {
        emit seated(false);
        RefreshComputerControls();
    });
}

// The link controls rest while the computer plays a game; between its games
// they may be used again, and using them sends it away.
void ComputerControls::RefreshComputerControls() {
    const bool computerPlays = table_.Computer() && table_.CurrentMatch().GameRunning();
    if (table_.Linked()) return;  // the link's own state rules them
    connection_.SetResting(computerPlays);
}

// Waiting or calling sends the computer away; a game it plays ends, if the
// player agrees.
bool ComputerControls::LeaveComputerFor() {
    if (!table_.Computer()) return true;
    if (table_.CurrentMatch().GameRunning() &&
        !AskYesNo(client_->window(), tr("與電腦的對局進行中，確定結束對局嗎?")))
        return false;
    table_.LeaveComputer();
    emit statusReported(tr("已結束與電腦的對局"));
    return true;
}

void ComputerControls::ComputerGame1Click() {
    if (table_.Linked()) {
        ShowMessage(client_->window(), tr("已有連線，不能與電腦對弈"));
        return;
    }
    if (table_.CurrentMatch().GameRunning()) {
        ShowMessage(client_->window(), tr("對局進行中，不能開始新局"));
        return;
    }
    TComputerGameForm dialog(client_->window());
    if (ExecModal(dialog) != QDialog::Accepted) return;
    ComputerGame game = dialog.Choice();
    game.program = EngineProgram();
    QString whyNot;
    if (!table_.PlayComputer(game, &whyNot)) {
        emit statusReported(whyNot);
        ShowMessage(client_->window(), whyNot);
        return;
    }
    // A caller must not find this copy waiting while the computer plays.
    connection_.LeaveWaitMode();
    emit statusReported(tr("電腦準備中..."));
    RefreshComputerControls();
}

void ComputerControls::Hint1Click() {
    ComputerOpponent* computer = table_.Computer();
    if (!computer || !table_.CurrentMatch().GameRunning()) {
        ShowMessage(client_->window(), tr("提示只在與電腦對弈時提供"));
        return;
    }
    if (!table_.CurrentMatch().MyTurn()) {
        emit statusReported(tr("電腦思考中，請稍候"));
        return;
    }
    computer->Suggest();
}

// Never while a game runs: a game against a person must be played alone, and
// one against the computer has 提示.
void ComputerControls::Analysis1Click(bool on) {
    if (!on) {
        CloseAnalysis();
        return;
    }
    if (table_.CurrentMatch().GameRunning()) {
        Analysis1->setChecked(false);
        emit statusReported(tr(kNoAnalysisInGame));
        ShowMessage(client_->window(), tr(kNoAnalysisInGame));
        return;
    }
    if (const QString problem = EngineProgramProblem(EngineProgram()); !problem.isEmpty()) {
        Analysis1->setChecked(false);
        ShowMessage(client_->window(), problem);
        return;
    }
    Analysis->show();
    emit panelToggled();
    FollowShownPosition();
}

void ComputerControls::CloseAnalysis(const QString& why) {
    if (Analysis->isHidden()) return;
    Analysis->Stop();
    Analysis->hide();
    Analysis1->setChecked(false);
    if (!why.isEmpty()) emit statusReported(why);
    emit panelToggled();
}

// The panel analyses the position on the board: the step of the record or of
// the finished game shown, or the position the last game ended in.
void ComputerControls::FollowShownPosition() {
    if (Analysis->isHidden()) return;
    if (table_.CurrentMatch().GameRunning()) return CloseAnalysis(tr(kNoAnalysisInGame));
    const std::vector<GamePosition>& positions = review_.ShownPositions();
    if (positions.empty()) {
        Analysis->Analyze(OpeningPosition());
        return;
    }
    const int ply = std::clamp(review_.ShownPly(), 0, static_cast<int>(positions.size()) - 1);
    Analysis->Analyze(positions[static_cast<std::size_t>(ply)]);
}

}  // namespace tolvan
