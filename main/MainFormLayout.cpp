// Builds the controls of the main window at their places and sizes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "main/ChatPanel.h"
#include "main/ClockPanel.h"
#include "main/ConnectionPanel.h"
#include "main/Controls.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/MoveListPanel.h"
#include "main/board/BoardView.h"
#include "main/computer/ComputerControls.h"
#include "main/review/GameReview.h"

namespace tolvan {
namespace {

constexpr int kClientWidth = 580;
constexpr int kClientHeight = 469;

QAction* MakeAction(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

void TMainForm::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    board_ = new BoardView(*table_, client, [this] { return Hints1->isChecked(); });

    BuildRightColumn(client);
    review_ = new GameReview(*table_, client, *board_);
    review_->MoveList->setGeometry(kClientWidth, 0, 200, kClientHeight);
    connection_ = new ConnectionPanel(*table_, client, *this);
    BuildMenu();
    // The analysis follows the record opened, or else the last game.
    computer_ = new ComputerControls(*table_, *board_, *connection_, menuBar(), client,
                                     review_->MoveList->x() + review_->MoveList->width(), *review_);
}

void TMainForm::BuildRightColumn(QWidget* client) {
    Image12 = MakeImage(client, QStringLiteral("Image12"), QStringLiteral(":/landscape.ppm"),
                        QRect(376, 0, 198, 412));
    NewGameButton =
        MakeButton(client, QStringLiteral("NewGameButton"), tr("新局..."), {381, 8, 50, 25});
    DrawGameButton =
        MakeButton(client, QStringLiteral("DrawGameButton"), tr("和局"), {381, 40, 50, 25});
    SurrenderButton =
        MakeButton(client, QStringLiteral("SurrenderButton"), tr("投降"), {381, 72, 50, 25});
    for (QPushButton* b : {NewGameButton, DrawGameButton, SurrenderButton}) b->setEnabled(false);

    clock_ = new ClockPanel(*table_, client);

    ComputerChatLabel = new ClickableLabel(client);
    ComputerChatLabel->setObjectName(QStringLiteral("ComputerChatLabel"));
    ComputerChatLabel->setTextFormat(Qt::PlainText);
    ComputerChatLabel->setWordWrap(true);
    ComputerChatLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ComputerChatLabel->setGeometry(496, 4, 73, 41);
    ComputerChatLabel->setCursor(Qt::PointingHandCursor);
    ComputerChatLabel->setStyleSheet(QStringLiteral("color: #0000ff;"));
    ComputerChatLabel->setToolTip(tr("按一下可看事件記錄"));

    chat_ = new ChatPanel(*table_, client, [this] { return Stamp(); });
}

void TMainForm::BuildMenu() {
    QMenu* file = menuBar()->addMenu(tr("檔案(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    OpenRecord1 = MakeAction(file, QStringLiteral("OpenRecord1"), tr("開啟棋譜(&O)..."));
    SaveRecord1 = MakeAction(file, QStringLiteral("SaveRecord1"), tr("另存棋譜(&A)..."));
    file->addSeparator();
    EventLog1 = MakeAction(file, QStringLiteral("EventLog1"), tr("事件記錄(&E)..."));
    ChatLog1 = MakeAction(file, QStringLiteral("ChatLog1"), tr("交談記錄(&C)..."));
    file->addSeparator();
    Exit1 = MakeAction(file, QStringLiteral("Exit1"), tr("結束(&X)"));

    QMenu* edit = menuBar()->addMenu(tr("編輯(&E)"));
    edit->setObjectName(QStringLiteral("Edit1"));
    CopyRecord1 = MakeAction(edit, QStringLiteral("CopyRecord1"), tr("複製棋譜(&C)"));

    QMenu* options = menuBar()->addMenu(tr("選項(&O)"));
    options->setObjectName(QStringLiteral("Options1"));
    S1 = MakeAction(options, QStringLiteral("S1"), tr("聲效(&S)"));
    S1->setCheckable(true);
    S1->setChecked(true);
    MoveList1 = MakeAction(options, QStringLiteral("MoveList1"), tr("顯示棋譜(&L)"));
    MoveList1->setCheckable(true);
    MoveList1->setChecked(true);
    Hints1 = MakeAction(options, QStringLiteral("Hints1"), tr("走法提示(&H)"));
    Hints1->setCheckable(true);
    Hints1->setChecked(true);
    connection_->AddRouterSwitch(options);
    AddWindowSizeMenu(options);

    QMenu* help = menuBar()->addMenu(tr("說明(&H)"));
    help->setObjectName(QStringLiteral("Help1"));
    GetIP = MakeAction(help, QStringLiteral("GetIP"), tr("本機IP地址(&I)..."));
    help->addSeparator();
    ICQ1 = MakeAction(help, QStringLiteral("ICQ1"), tr("在ICQ內進行遊戲(&G)..."));
    help->addSeparator();
    About1 = MakeAction(help, QStringLiteral("About1"), tr("關於Tolvan(&A)..."));
}

}  // namespace tolvan
