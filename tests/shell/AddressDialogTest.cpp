#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "shell/AddressDialog.h"
#include "shell/Modal.h"

namespace tolvan {
namespace {

struct ChoiceCase {
    const char* name;
    QString external;
    QStringList local;
    QStringList lines;
    QString toGive;
};

TEST(AddressChoice, TheOutsideAddressComesFirstAndIsTheOneToGive) {
    const QStringList own = {QStringLiteral("127.0.0.1"), QStringLiteral("192.168.1.20"),
                             QStringLiteral("2001:db8::5")};
    const ChoiceCase cases[] = {
        {"the router opened the port",
         QStringLiteral("203.0.113.7"),
         own,
         {QStringLiteral("203.0.113.7（外部）"), QStringLiteral("127.0.0.1"),
          QStringLiteral("192.168.1.20"), QStringLiteral("2001:db8::5")},
         QStringLiteral("203.0.113.7")},
        {"no outside address: the first own one past the loopback", QString(), own, own,
         QStringLiteral("192.168.1.20")},
        {"only the loopback: nothing to give",
         QString(),
         {QStringLiteral("127.0.0.1")},
         {QStringLiteral("127.0.0.1")},
         QString()},
        {"empty entries are left out",
         QString(),
         {QString(), QStringLiteral("10.0.0.7")},
         {QStringLiteral("10.0.0.7")},
         QStringLiteral("10.0.0.7")},
    };
    for (const ChoiceCase& c : cases) {
        const AddressChoice choice = ChooseAddresses(c.external, c.local);
        EXPECT_EQ(choice.lines, c.lines) << c.name;
        EXPECT_EQ(choice.toGive, c.toGive) << c.name;
    }
}

TEST(AddressDialog, TheCopyButtonPutsTheAddressToGiveOnTheClipboard) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QString shown;
    bool copyEnabled = false;
    ScopedModalAnswerer answer([&](QDialog& dialog) {
        shown = dialog.findChild<QLabel*>(QStringLiteral("AddressList"))->text();
        auto* copy = dialog.findChild<QPushButton*>(QStringLiteral("CopyAddressButton"));
        copyEnabled = copy->isEnabled();
        copy->click();
        return int(QDialog::Accepted);
    });
    ShowAddressDialog(
        nullptr, ChooseAddresses(QStringLiteral("203.0.113.7"), {QStringLiteral("192.168.1.20")}));
    EXPECT_EQ(shown, QStringLiteral("203.0.113.7（外部）\n192.168.1.20"));
    EXPECT_TRUE(copyEnabled);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("203.0.113.7"));

    ShowAddressDialog(nullptr, ChooseAddresses(QString(), {QStringLiteral("127.0.0.1")}));
    EXPECT_FALSE(copyEnabled) << "nothing to give: the button is off";
}

}  // namespace
}  // namespace tolvan
