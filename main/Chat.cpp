// Chat lines both ways, and the peer's switch for the local chat entry.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "main/MainForm.h"
#include "net/Big5.h"
#include "net/MessageFormat.h"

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

// Sends a chat text; returns it as the peer will show it. A peer of ours
// reads UTF-8; any other gets Big5, where "?" stands for what Big5 lacks.
QString TMainForm::SendChat(const QString& text) {
    const std::string utf8 = text.toStdString();
    if (session_->PeerSpeaks(extension::kUtf8Chat)) {
        session_->SendUtf8Line(FormatChatUtf8(utf8));
        return text;
    }
    SendLine(FormatChat(utf8));
    return QString::fromStdString(Big5ToUtf8(Utf8ToBig5(utf8)));
}

void TMainForm::SendButtonClick() {
    const QString text = ChatComboBox->currentText();
    if (text.isEmpty()) return;
    QString shown = text;
    if (text.startsWith(QLatin1Char('^'))) {
        // Commands are never sent as chat, and never kept for reuse.
        if (text == QLatin1String("^shutup")) SendLine(FormatEgg("1"));
        if (text == QLatin1String("^unshutup")) SendLine(FormatEgg("2"));
    } else {
        shown = SendChat(text);
    }
    ShowMyBubble(shown);
    AddOwnChatEntry(shown);
    if (!text.startsWith(QLatin1Char('^')) && !ListHolds(*ChatComboBox, text))
        ChatComboBox->addItem(text);
    ChatComboBox->setCurrentIndex(-1);
    ChatComboBox->clearEditText();
}

void TMainForm::OnChat(const std::string& text) {
    OpponentRemark(text);
    PlayCue("message");
}

void TMainForm::OnEgg(const std::string& value) {
    if (value == "1" || value == "2") {
        ChatComboBox->setEnabled(value == "2");
        SendButton->setEnabled(value == "2");
    }
}

}  // namespace tolvan
