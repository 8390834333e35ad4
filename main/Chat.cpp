// Chat lines both ways, and the peer's switch for the local chat entry.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "main/MainForm.h"

namespace tolvan {
namespace {

bool ListHolds(const QComboBox& box, const QString& text) {
    for (int i = 0; i < box.count(); ++i) {
        if (box.itemText(i).compare(text, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// A chat text is one line: a pasted line break (or any other control
// character) becomes a space.
QString OneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == QChar::LineSeparator ||
            u == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

}  // namespace

void TMainForm::WireChat() {
    connect(table_, &Table::chatReceived, this, &TMainForm::OnChatReceived);
    // The peer's "^shutup" locks the local entry; its "^unshutup" frees it.
    connect(table_, &Table::chatLocked, this, [this](bool locked) {
        ChatComboBox->setEnabled(!locked);
        SendButton->setEnabled(!locked);
    });
    QLineEdit* entry = ChatComboBox->lineEdit();
    connect(entry, &QLineEdit::textChanged, this, [entry](const QString& text) {
        const QString line = OneLine(text);
        if (line == text) return;
        const int cursor = entry->cursorPosition();
        entry->setText(line);
        entry->setCursorPosition(cursor);
    });
    connect(SendButton, &QPushButton::clicked, this, &TMainForm::SendButtonClick);
    // The send button is the window's default button while a session is up.
    connect(ChatComboBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (SendButton->isVisible() && SendButton->isEnabled()) SendButton->click();
    });
}

void TMainForm::SendButtonClick() {
    const QString text = ChatComboBox->currentText();
    if (text.isEmpty()) return;
    QString shown = text;
    if (text.startsWith(QLatin1Char('^'))) {
        // Commands are never sent as chat, and never kept for reuse.
        if (text == QLatin1String("^shutup")) table_->SilencePeer(true);
        if (text == QLatin1String("^unshutup")) table_->SilencePeer(false);
    } else {
        // Shown as the peer will show it ("?" for what Big5 lacks, to a plain peer).
        shown = table_->Chat(text);
    }
    ShowMyBubble(shown);
    AddOwnChatEntry(shown);
    if (!text.startsWith(QLatin1Char('^')) && !ListHolds(*ChatComboBox, text))
        ChatComboBox->addItem(text);
    ChatComboBox->setCurrentIndex(-1);
    ChatComboBox->clearEditText();
}

void TMainForm::OnChatReceived(const QString& text) {
    ShowOpponentBubble(text);
    AddOpponentChatEntry(text);
    PlayCue("message");
}

}  // namespace tolvan
