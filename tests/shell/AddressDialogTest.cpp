#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "shell/AddressDialog.h"
#include "shell/AddressOrder.h"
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
         {QStringLiteral("203.0.113.7（外部）"), QStringLiteral("192.168.1.20"),
          QStringLiteral("2001:db8::5"), QStringLiteral("127.0.0.1")},
         QStringLiteral("203.0.113.7")},
        {"no outside address: the first own one, the loopback last",
         QString(),
         own,
         {QStringLiteral("192.168.1.20"), QStringLiteral("2001:db8::5"),
          QStringLiteral("127.0.0.1")},
         QStringLiteral("192.168.1.20")},
        {"a link-local address is listed but not given",
         QString(),
         {QStringLiteral("127.0.0.1"), QStringLiteral("169.254.3.4")},
         {QStringLiteral("169.254.3.4"), QStringLiteral("127.0.0.1")},
         QString()},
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

// A friend can dial a public or private IPv4 address or a global IPv6 one;
// the loopback and link-local addresses reach no one elsewhere.
TEST(AddressOrder, AddressesAFriendCanReachComeFirstTheLoopbackLast) {
    const auto list = [](std::initializer_list<const char*> texts) {
        QList<QHostAddress> addresses;
        for (const char* text : texts) addresses.append(QHostAddress(QString::fromLatin1(text)));
        return addresses;
    };
    const struct {
        const char* name;
        QList<QHostAddress> system, shown;
    } cases[] = {
        {"the loopback listed first by the system goes last",
         list({"127.0.0.1", "192.168.1.20", "10.0.0.7"}),
         list({"192.168.1.20", "10.0.0.7", "127.0.0.1"})},
        {"IPv4, global IPv6, unique-local IPv6, link-local, loopback",
         list({"::1", "fe80::1", "fd00::9", "127.0.0.1", "2001:db8::5", "169.254.3.4",
               "203.0.113.7"}),
         list({"203.0.113.7", "2001:db8::5", "fd00::9", "fe80::1", "169.254.3.4", "::1",
               "127.0.0.1"})},
        {"nothing to list", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReachableFirst(c.system), c.shown) << c.name;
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
