// The window's controls found by the names the program gives them, wherever
// the widget that owns them puts them: ProgressBar1(form) is the clock's bar.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <memory>

#include "main/AnalysisPanel.h"
#include "main/BoardMarks.h"
#include "main/ImageControl.h"
#include "main/MoveListPanel.h"
#include "rules/Setup.h"

namespace tolvan::controls {

inline const QObject& FormObject(const QObject& form) {
    return form;
}
inline const QObject& FormObject(const QObject* form) {
    return *form;
}
template <class T>
const QObject& FormObject(const std::unique_ptr<T>& form) {
    return *form;
}

template <class T, class Form>
T* Named(const Form& form, const QString& name) {
    return FormObject(form).template findChild<T*>(name);
}

#define TOLVAN_CONTROL(Type, Name, ObjectName)                \
    template <class Form>                                     \
    Type* Name(const Form& form) {                            \
        return Named<Type>(form, QStringLiteral(ObjectName)); \
    }

TOLVAN_CONTROL(QFrame, Panel1, "Panel1")
TOLVAN_CONTROL(ImageControl, Image1, "Image1")
TOLVAN_CONTROL(ImageControl, SelectRImage, "SelectRImage")
TOLVAN_CONTROL(ImageControl, SelectGImage, "SelectGImage")
TOLVAN_CONTROL(ImageControl, Image12, "Image12")
TOLVAN_CONTROL(QPushButton, NewGameButton, "NewGameButton")
TOLVAN_CONTROL(QPushButton, DrawGameButton, "DrawGameButton")
TOLVAN_CONTROL(QPushButton, SurrenderButton, "SurrenderButton")
TOLVAN_CONTROL(ImageControl, RedBulbImage, "RedBulbImage")
TOLVAN_CONTROL(ImageControl, GreenBulbImage, "GreenBulbImage")
TOLVAN_CONTROL(ImageControl, GrayBulbImage, "GrayBulbImage")
TOLVAN_CONTROL(QLabel, TurnLabel, "TurnLabel")
TOLVAN_CONTROL(ClickableLabel, ResultBanner, "ResultBanner")
TOLVAN_CONTROL(ClickableLabel, ComputerChatLabel, "ComputerChatLabel")
TOLVAN_CONTROL(ImageControl, Image3, "Image3")
TOLVAN_CONTROL(QLabel, OpponentChatLabel, "OpponentChatLabel")
TOLVAN_CONTROL(ImageControl, Image2, "Image2")
TOLVAN_CONTROL(QLabel, MyChatLabel, "MyChatLabel")
TOLVAN_CONTROL(ImageControl, Image11, "Image11")
TOLVAN_CONTROL(QProgressBar, ProgressBar1, "ProgressBar1")
TOLVAN_CONTROL(ImageControl, Image9, "Image9")
TOLVAN_CONTROL(QComboBox, ChatComboBox, "ChatComboBox")
TOLVAN_CONTROL(QPushButton, SendButton, "SendButton")
TOLVAN_CONTROL(QRadioButton, RadioButton1, "RadioButton1")
TOLVAN_CONTROL(QRadioButton, RadioButton2, "RadioButton2")
TOLVAN_CONTROL(QLabel, IPEditLabel, "IPEditLabel")
TOLVAN_CONTROL(QLineEdit, IPEdit, "IPEdit")
TOLVAN_CONTROL(QPushButton, ConnectButton, "ConnectButton")
TOLVAN_CONTROL(QPushButton, DisconnectButton, "DisconnectButton")
TOLVAN_CONTROL(QPushButton, DisconnectButton2, "DisconnectButton2")
TOLVAN_CONTROL(QTimer, Timer1, "Timer1")
TOLVAN_CONTROL(QTimer, HideMyChatTimer, "HideMyChatTimer")
TOLVAN_CONTROL(QTimer, HideOppoChatTimer, "HideOppoChatTimer")
TOLVAN_CONTROL(MoveListPanel, MoveList, "MoveListPanel")
TOLVAN_CONTROL(BoardMarks, Marks, "BoardMarks")
TOLVAN_CONTROL(AnalysisPanel, Analysis, "AnalysisPanel")
TOLVAN_CONTROL(QAction, ComputerGame1, "ComputerGame1")
TOLVAN_CONTROL(QAction, Hint1, "Hint1")
TOLVAN_CONTROL(QAction, Analysis1, "Analysis1")
TOLVAN_CONTROL(QAction, OpenRecord1, "OpenRecord1")
TOLVAN_CONTROL(QAction, SaveRecord1, "SaveRecord1")
TOLVAN_CONTROL(QAction, CopyRecord1, "CopyRecord1")
TOLVAN_CONTROL(QAction, PasteRecord1, "PasteRecord1")
TOLVAN_CONTROL(QAction, MoveList1, "MoveList1")
TOLVAN_CONTROL(QAction, Hints1, "Hints1")
TOLVAN_CONTROL(QAction, EventLog1, "EventLog1")
TOLVAN_CONTROL(QAction, ChatLog1, "ChatLog1")
TOLVAN_CONTROL(QAction, Exit1, "Exit1")
TOLVAN_CONTROL(QAction, S1, "S1")
TOLVAN_CONTROL(QAction, GetIP, "GetIP")
TOLVAN_CONTROL(QAction, HelpTopics1, "HelpTopics1")
TOLVAN_CONTROL(QAction, ICQ1, "ICQ1")
TOLVAN_CONTROL(QAction, About1, "About1")
TOLVAN_CONTROL(QAction, RouterPort1, "RouterPort1")

#undef TOLVAN_CONTROL

// 選項 → 視窗大小 → `percent` %.
template <class Form>
QAction* WindowSize(const Form& form, int percent) {
    return Named<QAction>(form, QStringLiteral("WindowSize%1").arg(percent));
}

// The 32 piece images in the order of kPieceImages.
template <class Form>
std::array<ImageControl*, 32> PieceImages(const Form& form) {
    std::array<ImageControl*, 32> images{};
    for (std::size_t i = 0; i < images.size(); ++i)
        images[i] = Named<ImageControl>(form, QString::fromLatin1(kPieceImages[i].name));
    return images;
}

}  // namespace tolvan::controls
