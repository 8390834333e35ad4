/*
 * Builds the window's menu bar as four menus whose items are QActions kept as public members, each
 * named through setObjectName. The constructor runs the four Build steps before Wire, because Wire
 * connects every action they create and would otherwise meet null pointers. The checkable items
 * start checked, and ReadChoices later sets 顯示棋譜 and 走法提示 from the settings. The help window is
 * made on first use and then reused.
 */
#include "main/MainMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include "main/BoardMarks.h"
#include "main/ChatPanel.h"
#include "main/ConnectionPanel.h"
#include "main/HelpWindow.h"
#include "main/RecentRecordsMenu.h"
#include "main/WindowSizeMenu.h"
#include "main/board/BoardView.h"
#include "main/review/GameReview.h"
#include "shell/About.h"
#include "shell/AddressDialog.h"
#include "shell/HelpPage.h"
#include "shell/Settings.h"
#include "shell/USock.h"
#include "table/Table.h"

namespace tolvan {
namespace {

// Appends to `menu`, so the call order fixes the item order, and the menu owns the new action.
QAction* MakeAction(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// Checked from the start, so an item stays on until the saved settings say otherwise.
QAction* MakeCheck(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = MakeAction(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(true);
    return action;
}

}  // namespace

// Parented to the window, so this object lives exactly as long as the window does.
MainMenu::MainMenu(Table& table, QMainWindow* window, BoardView& board, ChatPanel& chat,
                   GameReview& review, ConnectionPanel& connection, WindowSizeMenu& sizes)
    : QObject(window), table_(table), window_(window) {
    setObjectName(QStringLiteral("MainMenu"));
    BuildFileMenu(review);
    BuildEditMenu();
    BuildOptionsMenu(connection, sizes);
    BuildHelpMenu();
    Wire(board, chat, review);
}

void MainMenu::BuildFileMenu(GameReview& review) {
    QMenu* file = window_->menuBar()->addMenu(tr("檔案(&F)"));
    file->setObjectName(QStringLiteral("File1"));
    OpenRecord1 = MakeAction(file, QStringLiteral("OpenRecord1"), tr("開啟棋譜(&O)..."));
    OpenRecord1->setShortcut(QKeySequence::Open);
    SaveRecord1 = MakeAction(file, QStringLiteral("SaveRecord1"), tr("另存棋譜(&A)..."));
    SaveRecord1->setShortcut(QKeySequence::Save);
    Recent = new RecentRecordsMenu(file, review, window_);
    file->addSeparator();
    EventLog1 = MakeAction(file, QStringLiteral("EventLog1"), tr("事件記錄(&E)..."));
    ChatLog1 = MakeAction(file, QStringLiteral("ChatLog1"), tr("交談記錄(&C)..."));
    file->addSeparator();
    Exit1 = MakeAction(file, QStringLiteral("Exit1"), tr("結束(&X)"));
    Exit1->setShortcut(QKeySequence::Quit);
}

void MainMenu::BuildEditMenu() {
    QMenu* edit = window_->menuBar()->addMenu(tr("編輯(&E)"));
    edit->setObjectName(QStringLiteral("Edit1"));
    CopyRecord1 = MakeAction(edit, QStringLiteral("CopyRecord1"), tr("複製棋譜(&C)"));
    CopyRecord1->setShortcut(QKeySequence::Copy);
    // Made with the window as parent and then added to the menu, unlike the MakeAction items,
    // which the menu owns.
    PasteRecord1 = new QAction(tr("貼上棋譜(&P)"), window_);
    PasteRecord1->setObjectName(QStringLiteral("PasteRecord1"));
    PasteRecord1->setShortcut(QKeySequence::Paste);
    edit->addAction(PasteRecord1);
}

void MainMenu::BuildOptionsMenu(ConnectionPanel& connection, WindowSizeMenu& sizes) {
    QMenu* options = window_->menuBar()->addMenu(tr("選項(&O)"));
    options->setObjectName(QStringLiteral("Options1"));
    S1 = MakeCheck(options, QStringLiteral("S1"), tr("聲效(&S)"));
    MoveList1 = MakeCheck(options, QStringLiteral("MoveList1"), tr("顯示棋譜(&L)"));
    Hints1 = MakeCheck(options, QStringLiteral("Hints1"), tr("走法提示(&H)"));
    connection.AddRouterSwitch(options);
    sizes.AddTo(options);
}

void MainMenu::BuildHelpMenu() {
    QMenu* help = window_->menuBar()->addMenu(tr("說明(&H)"));
    help->setObjectName(QStringLiteral("Help1"));
    // 說明主題 (F1) first; the old item keeps its name below it.
    HelpTopics1 = new QAction(tr("說明主題(&H)"), window_);
    HelpTopics1->setObjectName(QStringLiteral("HelpTopics1"));
    HelpTopics1->setShortcut(QKeySequence::HelpContents);
    help->addAction(HelpTopics1);
    GetIP = MakeAction(help, QStringLiteral("GetIP"), tr("本機IP地址(&I)..."));
    help->addSeparator();
    ICQ1 = MakeAction(help, QStringLiteral("ICQ1"), tr("在ICQ內進行遊戲(&G)..."));
    help->addSeparator();
    About1 = MakeAction(help, QStringLiteral("About1"), tr("關於Tolvan(&A)..."));
}

void MainMenu::Wire(BoardView& board, ChatPanel& chat, GameReview& review) {
    connect(OpenRecord1, &QAction::triggered, &review, &GameReview::OpenRecord1Click);
    connect(SaveRecord1, &QAction::triggered, &review, &GameReview::SaveRecord1Click);
    connect(CopyRecord1, &QAction::triggered, &review, &GameReview::CopyRecord1Click);
    connect(PasteRecord1, &QAction::triggered, &review, &GameReview::PasteRecord1Click);
    connect(ChatLog1, &QAction::triggered, &chat, &ChatPanel::Image9Click);
    // triggered fires only on the player's click or trigger(), never on setChecked, so a restored
    // check mark writes nothing. Listeners hear the switch before the setting is stored.
    connect(S1, &QAction::triggered, this, [this](bool on) {
        emit soundsSwitched(on);
        Settings().SetSounds(on);
    });
    // toggled also fires on setChecked, which is why ReadChoices blocks these two actions while it
    // restores them.
    connect(MoveList1, &QAction::toggled, this, [](bool on) { Settings().SetMoveList(on); });
    // Turning hints off clears any hints already on the board. The board is captured by reference,
    // so it must outlive this object, whose destruction ends the connection.
    connect(Hints1, &QAction::toggled, this, [&board](bool on) {
        if (!on) board.Marks->SetHints({});
        Settings().SetMoveHints(on);
    });
    // An empty section opens the help at its top; 在ICQ內進行遊戲 opens it at "link".
    connect(HelpTopics1, &QAction::triggered, this, [this] { ShowHelp({}); });
    connect(GetIP, &QAction::triggered, this, &MainMenu::GetIPClick);
    connect(ICQ1, &QAction::triggered, this, [this] { ShowHelp(QStringLiteral("link")); });
    connect(About1, &QAction::triggered, this, [this] { OpenAboutBox(window_); });
}

void MainMenu::ReadChoices() {
    // Without these blockers, the toggled handlers would write each restored value straight back
    // into the settings.
    const QSignalBlocker listQuiet(MoveList1), hintsQuiet(Hints1);
    const Settings settings;
    MoveList1->setChecked(settings.MoveList());
    Hints1->setChecked(settings.MoveHints());
}

bool MainMenu::SoundsOn() const {
    return S1->isChecked();
}

void MainMenu::ShowHelp(const QString& section) {
    // Created once with the window as parent and kept in help_, so later calls show the same
    // window.
    if (!help_) help_ = new HelpWindow(HelpPageUrl().toLocalFile(), window_);
    help_->ShowSection(section);
}

void MainMenu::GetIPClick() {
    // The local addresses arrive as one text separated by carriage returns. Empty pieces are
    // dropped, so "a\rb\r" gives two entries, and these go to the dialog with the table's external
    // address.
    const QStringList local = GetLocalAddresses().text.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ShowAddressDialog(window_, ChooseAddresses(table_.Door().ExternalAddress(), local));
}

}  // namespace tolvan
