// The window's side of the computer: the 電腦 menu, its dialog, the link
// controls while it plays, the engine's suggestion on the board and the
// analysis panel. The game itself is the table's.
#include <QAction>
#include <QMenuBar>
#include <QPushButton>

#include "engine/EngineFailure.h"
#include "engine/EngineProgram.h"
#include "main/AnalysisPanel.h"
#include "main/BoardMarks.h"
#include "main/ComputerGameForm.h"
#include "main/MainForm.h"
#include "main/MoveListPanel.h"
#include "main/board/BoardView.h"
#include "main/review/GameReview.h"
#include "shell/Modal.h"
#include "shell/Settings.h"
#include "table/ComputerOpponent.h"

namespace tolvan {
namespace {

constexpr int kAnalysisWidth = 240;
const QString kNoAnalysisInGame = QStringLiteral("對局進行中不能分析");

QAction* MakeAction(QMenu* menu, const QString& name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

}  // namespace

QString TMainForm::EngineProgram() const {
    return Settings().Engine();
}

void TMainForm::BuildComputerMenu() {
    auto* menu = new QMenu(QStringLiteral("電腦(&C)"), menuBar());
    menu->setObjectName(QStringLiteral("Computer1"));
    // Before 說明, the last menu.
    const QList<QAction*> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.isEmpty() ? nullptr : menus.last(), menu);
    ComputerGame1 =
        MakeAction(menu, QStringLiteral("ComputerGame1"), QStringLiteral("與電腦對弈(&C)..."));
    Hint1 = MakeAction(menu, QStringLiteral("Hint1"), QStringLiteral("提示(&T)"));
    Analysis1 = MakeAction(menu, QStringLiteral("Analysis1"), QStringLiteral("分析(&Y)"));
    Analysis1->setCheckable(true);
    // The menu says how to get an engine when there is none to run, and that
    // the one named cannot run.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const EngineProgramLookup lookup = LookUpEngineProgram(EngineProgram());
        const QString missing =
            !lookup.fault ? QString()
            : lookup.fault == EngineFailure::NotFound
                ? QStringLiteral("（未安裝引擎：%1）").arg(QLatin1String(kInstallEngineCommand))
                : QStringLiteral("（設定的引擎無法執行）");
        ComputerGame1->setText(QStringLiteral("與電腦對弈(&C)...") + missing);
        Hint1->setText(QStringLiteral("提示(&T)") + missing);
        Analysis1->setText(QStringLiteral("分析(&Y)") + missing);
        ComputerGame1->setEnabled(!table_->Linked());
    });

    Analysis = new AnalysisPanel(EngineProgram(), centralWidget());
    Analysis->setGeometry(review_->MoveList->x() + review_->MoveList->width(), 0, kAnalysisWidth,
                          centralWidget()->height());
    Analysis->hide();
}

void TMainForm::WireComputer() {
    connect(ComputerGame1, &QAction::triggered, this, &TMainForm::ComputerGame1Click);
    connect(Hint1, &QAction::triggered, this, &TMainForm::Hint1Click);
    connect(Analysis1, &QAction::triggered, this, &TMainForm::Analysis1Click);
    connect(Analysis, &AnalysisPanel::closed, this,
            [this](const QString& why) { CloseAnalysis(why); });
    connect(table_, &Table::computerSeated, this, [this] {
        ReportStatus(QStringLiteral("與電腦對弈：%1").arg(table_->Computer()->Name()));
        titleOpponent_ = QStringLiteral("電腦");
        ShowTitle();
        connect(table_->Computer(), &ComputerOpponent::suggested, this, [this](Move redFrame) {
            if (!MyTurn()) return;
            board_->Marks->SetSuggestion(SeatMove(redFrame, Game().mySide));
        });
        RefreshComputerControls();
    });
    connect(table_, &Table::computerLeft, this, [this] {
        if (!table_->Linked()) titleOpponent_.clear();
        ShowTitle();
        RefreshComputerControls();
    });
}

// The link controls rest while the computer plays a game; between its games
// they may be used again, and using them sends it away.
void TMainForm::RefreshComputerControls() {
    if (!table_ || !connection_) return;
    const bool computerPlays = table_->Computer() && CurrentMatch().GameRunning();
    if (table_->Linked()) return;  // the link's own state rules them
    connection_->SetResting(computerPlays);
}

// Waiting or calling sends the computer away; a game it plays ends, if the
// player agrees.
bool TMainForm::LeaveComputerFor() {
    if (!table_->Computer()) return true;
    if (CurrentMatch().GameRunning() &&
        !AskYesNo(this, QStringLiteral("與電腦的對局進行中，確定結束對局嗎?")))
        return false;
    table_->LeaveComputer();
    ReportStatus(QStringLiteral("已結束與電腦的對局"));
    return true;
}

void TMainForm::ComputerGame1Click() {
    if (table_->Linked()) {
        ShowMessage(this, QStringLiteral("已有連線，不能與電腦對弈"));
        return;
    }
    if (CurrentMatch().GameRunning()) {
        ShowMessage(this, QStringLiteral("對局進行中，不能開始新局"));
        return;
    }
    TComputerGameForm dialog(this);
    if (ExecModal(dialog) != QDialog::Accepted) return;
    ComputerGame game = dialog.Choice();
    game.program = EngineProgram();
    QString whyNot;
    if (!table_->PlayComputer(game, &whyNot)) {
        ReportStatus(whyNot);
        ShowMessage(this, whyNot);
        return;
    }
    // A caller must not find this copy waiting while the computer plays.
    connection_->LeaveWaitMode();
    ReportStatus(QStringLiteral("電腦準備中..."));
    RefreshComputerControls();
}

void TMainForm::Hint1Click() {
    ComputerOpponent* computer = table_->Computer();
    if (!computer || !CurrentMatch().GameRunning()) {
        ShowMessage(this, QStringLiteral("提示只在與電腦對弈時提供"));
        return;
    }
    if (!MyTurn()) {
        ReportStatus(QStringLiteral("電腦思考中，請稍候"));
        return;
    }
    computer->Suggest();
}

// Never while a game runs: a game against a person must be played alone, and
// one against the computer has 提示.
void TMainForm::Analysis1Click(bool on) {
    if (!on) {
        CloseAnalysis();
        return;
    }
    if (CurrentMatch().GameRunning()) {
        Analysis1->setChecked(false);
        ReportStatus(kNoAnalysisInGame);
        ShowMessage(this, kNoAnalysisInGame);
        return;
    }
    if (const QString problem = EngineProgramProblem(EngineProgram()); !problem.isEmpty()) {
        Analysis1->setChecked(false);
        ShowMessage(this, problem);
        return;
    }
    Analysis->show();
    ShowMoveList(MoveList1->isChecked());
    FollowShownPosition();
}

void TMainForm::CloseAnalysis(const QString& why) {
    if (!Analysis || Analysis->isHidden()) return;
    Analysis->Stop();
    Analysis->hide();
    Analysis1->setChecked(false);
    if (!why.isEmpty()) ReportStatus(why);
    ShowMoveList(MoveList1->isChecked());
}

// The panel analyses the position on the board: the step of the record or of
// the finished game shown, or the position the last game ended in.
void TMainForm::FollowShownPosition() {
    if (!Analysis || Analysis->isHidden()) return;
    if (CurrentMatch().GameRunning()) return CloseAnalysis(kNoAnalysisInGame);
    const std::vector<GamePosition>& positions = review_->ShownPositions();
    if (positions.empty()) {
        Analysis->Analyze(OpeningPosition());
        return;
    }
    const int ply = std::clamp(review_->ShownPly(), 0, static_cast<int>(positions.size()) - 1);
    Analysis->Analyze(positions[static_cast<std::size_t>(ply)]);
}

}  // namespace tolvan
