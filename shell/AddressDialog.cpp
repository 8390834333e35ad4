#include "shell/AddressDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/AddressOrder.h"
#include "shell/Modal.h"

namespace tolvan {

AddressChoice ChooseAddresses(const QString& external, const QStringList& local) {
    AddressChoice choice;
    if (!external.isEmpty()) {
        choice.lines.append(external + QCoreApplication::translate("AddressDialog", "（外部）"));
        choice.toGive = external;
    }
    QList<QHostAddress> own;
    for (const QString& address : local) {
        const QHostAddress parsed(address);
        if (!parsed.isNull()) own.append(parsed);
    }
    for (const QHostAddress& address : ReachableFirst(own)) {
        choice.lines.append(address.toString());
        if (choice.toGive.isEmpty() && !address.isLoopback() && !address.isLinkLocal())
            choice.toGive = address.toString();
    }
    return choice;
}

void ShowAddressDialog(QWidget* parent, const AddressChoice& choice) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("AddressDialog"));
    dialog.setWindowTitle(QApplication::applicationName());
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QLabel(choice.lines.join(QLatin1Char('\n')), &dialog);
    list->setObjectName(QStringLiteral("AddressList"));
    // Addresses come from the system and the router: never read as markup.
    list->setTextFormat(Qt::PlainText);
    list->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QPushButton* copy = buttons->addButton(
        QCoreApplication::translate("AddressDialog", "複製地址(&C)"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyAddressButton"));
    copy->setEnabled(!choice.toGive.isEmpty());
    copy->setToolTip(choice.toGive);
    QObject::connect(copy, &QPushButton::clicked, &dialog,
                     [text = choice.toGive] { QApplication::clipboard()->setText(text); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    ExecModal(dialog);
}

}  // namespace tolvan
