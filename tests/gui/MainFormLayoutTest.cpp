#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>

#include "main/MoveListPanel.h"
#include "main/board/BoardView.h"
#include "tests/gui/FormFixture.h"

namespace tolvan::testing {
namespace {

struct ControlCase {
    const char* name;
    QRect geometry;
    bool visible;
    bool enabled;
    const char* caption;  // nullptr: not a button
};

class MainFormLayout : public FormFixture, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(MainFormLayout, ControlStartsAtItsPlaceAndState) {
    MakeForm();
    const ControlCase& c = GetParam();
    QWidget* w = Find(QString::fromLatin1(c.name));
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    EXPECT_EQ(!w->isHidden(), c.visible) << c.name;
    EXPECT_EQ(w->isEnabled(), c.enabled) << c.name;
    if (c.caption) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllControls, MainFormLayout,
    ::testing::Values(
        ControlCase{"Panel1", {0, 0, 374, 414}, true, true, nullptr},
        ControlCase{"Image1", {2, 2, 370, 410}, true, true, nullptr},
        ControlCase{"Image12", {376, 0, 198, 412}, true, true, nullptr},
        ControlCase{"NewGameButton", {381, 8, 50, 25}, true, false, "新局..."},
        ControlCase{"DrawGameButton", {381, 40, 50, 25}, true, false, "和局"},
        ControlCase{"SurrenderButton", {381, 72, 50, 25}, true, false, "投降"},
        ControlCase{"RedBulbImage", {396, 100, 16, 16}, false, true, nullptr},
        ControlCase{"GreenBulbImage", {396, 100, 16, 16}, false, true, nullptr},
        ControlCase{"GrayBulbImage", {396, 100, 16, 16}, true, true, nullptr},
        ControlCase{"ComputerChatLabel", {496, 4, 73, 41}, true, true, nullptr},
        ControlCase{"Image3", {378, 216, 134, 68}, false, true, nullptr},
        ControlCase{"OpponentChatLabel", {392, 220, 97, 53}, false, true, nullptr},
        ControlCase{"Image2", {378, 296, 135, 65}, false, true, nullptr},
        ControlCase{"MyChatLabel", {384, 316, 121, 41}, false, true, nullptr},
        ControlCase{"Image11", {378, 418, 16, 16}, true, true, nullptr},
        ControlCase{"ProgressBar1", {400, 417, 175, 19}, true, true, nullptr},
        ControlCase{"Image9", {378, 443, 16, 15}, true, true, nullptr},
        ControlCase{"ChatComboBox", {400, 440, 129, 21}, true, false, nullptr},
        ControlCase{"SendButton", {534, 438, 43, 25}, true, false, "交談"},
        ControlCase{"RadioButton1", {8, 420, 87, 17}, true, true, "等候連線(&W)"},
        ControlCase{"RadioButton2", {8, 440, 129, 17}, true, true, "連線至遠端伺服器(&J)"},
        ControlCase{"IPEdit", {144, 436, 89, 21}, false, true, nullptr},
        ControlCase{"ConnectButton", {247, 432, 55, 25}, false, true, "連線"},
        ControlCase{"DisconnectButton", {308, 432, 55, 25}, false, false, "中斷連線"},
        ControlCase{"DisconnectButton2", {143, 426, 55, 25}, false, true, "中斷連線"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormFixture, WindowHasItsTitleFixedClientAreaAndStartState) {
    TMainForm& form = MakeForm();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tolvan"));
    // The move list widens the window to the right; hidden, the classic window is back.
    EXPECT_EQ(form.centralWidget()->size(), QSize(780, 469));
    EXPECT_EQ(MoveList(form)->geometry(), QRect(580, 0, 200, 469));
    MoveList1(form)->setChecked(false);
    EXPECT_EQ(form.centralWidget()->size(), QSize(580, 469));
    EXPECT_TRUE(MoveList(form)->isHidden());
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("IPEdit"))->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("IPEdit"))->maxLength(), 253);
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("ChatComboBox"))->lineEdit()->maxLength(), 70);
    EXPECT_EQ(Find<QProgressBar>(QStringLiteral("ProgressBar1"))->value(), 0);
    EXPECT_FALSE(form.MyTurn());
    EXPECT_FALSE(form.Board().PieceSelected());
    EXPECT_FALSE(Timer1(form)->isActive());
    EXPECT_EQ(Timer1(form)->interval(), 1000);
    EXPECT_EQ(HideMyChatTimer(form)->interval(), 8000);
    EXPECT_EQ(HideOppoChatTimer(form)->interval(), 8000);
    // The opening is laid out for show; its own test has the squares.
    for (QWidget* piece : PieceImages(form)) EXPECT_FALSE(piece->isHidden());
    EXPECT_EQ(PieceImages(form)[0]->size(), QSize(34, 34));
}

TEST_F(FormFixture, MenuBarHoldsItsItemsInOrder) {
    TMainForm& form = MakeForm();
    QStringList menus;
    QStringList items;
    for (QAction* menu : form.menuBar()->actions()) {
        menus << menu->text();
        for (QAction* item : menu->menu()->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(menus, (QStringList{"檔案(&F)", "編輯(&E)", "選項(&O)", "電腦(&C)", "說明(&H)"}));
    EXPECT_EQ(items, (QStringList{"開啟棋譜(&O)...",
                                  "另存棋譜(&A)...",
                                  "最近的棋譜(&R)",
                                  "-",
                                  "事件記錄(&E)...",
                                  "交談記錄(&C)...",
                                  "-",
                                  "結束(&X)",
                                  "複製棋譜(&C)",
                                  "貼上棋譜(&P)",
                                  "聲效(&S)",
                                  "顯示棋譜(&L)",
                                  "走法提示(&H)",
                                  "自動開放路由器連接埠(&R)",
                                  "視窗大小(&Z)",
                                  "與電腦對弈(&C)...",
                                  "提示(&T)",
                                  "分析(&Y)",
                                  "說明主題(&H)",
                                  "本機IP地址(&I)...",
                                  "-",
                                  "在ICQ內進行遊戲(&G)...",
                                  "-",
                                  "關於Tolvan(&A)..."}));
    EXPECT_TRUE(S1(form)->isCheckable());
    EXPECT_TRUE(S1(form)->isChecked());
    EXPECT_TRUE(RouterPort1(form)->isCheckable());
    EXPECT_TRUE(RouterPort1(form)->isChecked()) << "on unless the player turned it off";
}

}  // namespace
}  // namespace tolvan::testing
