// 本機IP地址: the addresses another player can dial, the router's outside
// address first, with a button that copies the one to give.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tolvan {

struct AddressChoice {
    QStringList lines;  // as shown, one address a line
    QString toGive;     // what the copy button puts on the clipboard; may be empty
};

// The router's outside address (empty while the router has opened nothing)
// comes first, marked 外部, then this computer's own addresses, those a friend
// can reach first. The address to give is the outside one, else the first own
// one that is neither the loopback nor link-local.
AddressChoice ChooseAddresses(const QString& external, const QStringList& local);

// Shows the list modally, through the program's modal seam.
void ShowAddressDialog(QWidget* parent, const AddressChoice& choice);

}  // namespace tolvan
