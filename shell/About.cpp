#include "shell/About.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "shell/Modal.h"
#include "shell/Picture.h"
#include "shell/ScrollingText.h"
#include "shell/TextFader.h"

namespace tolvan {
namespace {

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 183;
const QColor kPaleBlue(219, 241, 253);

const char16_t kCredits[] =  // untranslated: the credits stay as written, in every language
    u"Tolvan 1.0.3　（2003–2026）　　程式設計：林柏翰　　測試：許雅雯、鄭冠宇、蔡佩珊　　"
    u"網站：www.tolvan.example　　本程式可自由分享，但請勿修改其中任何部分。　　"
    u"歡迎來信 comments@tolvan.example，告訴我們您的意見與建議！";

// Thirteen lines, four of them empty: the empty ones are pauses.
QStringList Dedication() {
    return {
        QCoreApplication::translate("tolvan::TAboutForm", "謹以此程式"),
        QCoreApplication::translate("tolvan::TAboutForm", "獻給每一位隔著螢幕對弈的朋友"),
        QString(),
        QCoreApplication::translate("tolvan::TAboutForm", "楚河漢界不過一線之隔"),
        QCoreApplication::translate("tolvan::TAboutForm", "千里之外也能同坐一盤"),
        QString(),
        QCoreApplication::translate("tolvan::TAboutForm", "願你的車馬縱橫無阻"),
        QCoreApplication::translate("tolvan::TAboutForm", "願你的將帥安坐九宮"),
        QString(),
        QCoreApplication::translate("tolvan::TAboutForm", "也獻給當年在樹下"),
        QCoreApplication::translate("tolvan::TAboutForm", "教我擺第一盤棋的祖父"),
        QString(),
        QCoreApplication::translate("tolvan::TAboutForm", "一局未了，明日再續"),
    };
}

QFont WindowFont() {
    QFont font(QStringLiteral("AR PL UMing TW"));
    font.setPixelSize(12);
    return font;
}

QPalette PaleBlueOn(const QColor& background, QPalette palette) {
    palette.setColor(QPalette::WindowText, kPaleBlue);
    palette.setColor(QPalette::Window, background);
    return palette;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Image1(new QLabel(this)),
      ALScrollingText1(new ScrollingText(this)),
      TextFader1(new TextFader(this)),
      Button1(new QPushButton(tr("關閉(&C)"), this)) {
    setWindowTitle(tr("關於Tolvan"));
    setFont(WindowFont());
    setFixedSize(kClientWidth, kClientHeight);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kClientWidth, kClientHeight);
    Image1->setPixmap(LoadPicture(QStringLiteral(":/about.jpg"), devicePixelRatioF()));

    ALScrollingText1->setObjectName(QStringLiteral("ALScrollingText1"));
    ALScrollingText1->setGeometry(0, 160, 233, 18);
    ALScrollingText1->setPalette(PaleBlueOn(Qt::black, palette()));
    ALScrollingText1->setText(QString::fromUtf16(kCredits));

    TextFader1->setObjectName(QStringLiteral("TextFader1"));
    TextFader1->setGeometry(25, 48, 249, 40);
    TextFader1->setPalette(PaleBlueOn(Qt::transparent, palette()));
    TextFader1->setLines(Dedication());

    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(232, 152, 65, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TAboutForm::Button1Click);

    CentreOnScreen();
}

// Esc closes through QDialog's reject(), so the button also acts as cancel.
void TAboutForm::Button1Click() {
    accept();
}

void TAboutForm::CentreOnScreen() {
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!display) return;
    QRect frame(QPoint(), size());
    frame.moveCenter(display->availableGeometry().center());
    move(frame.topLeft());
}

void OpenAboutBox(QWidget* owner) {
    TAboutForm form(owner);
    ExecModal(form);
}

}  // namespace tolvan
