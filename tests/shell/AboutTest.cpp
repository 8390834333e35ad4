#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "shell/About.h"
#include "shell/Modal.h"
#include "shell/ScrollingText.h"
#include "shell/TextFader.h"

namespace tolvan {
namespace {

template <typename T>
T* Child(QWidget& form, const char* name) {
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(AboutBoxTest, ControlsSitWhereTheyBelong) {
    TAboutForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("關於Tolvan"));
    EXPECT_EQ(form.minimumSize(), QSize(300, 183));
    EXPECT_EQ(form.maximumSize(), QSize(300, 183));
    EXPECT_EQ(Child<QLabel>(form, "Image1")->geometry(), QRect(0, 0, 300, 183));
    EXPECT_EQ(Child<QLabel>(form, "Image1")->pixmap().deviceIndependentSize().toSize(),
              QSize(300, 183));
    EXPECT_EQ(Child<ScrollingText>(form, "ALScrollingText1")->geometry(), QRect(0, 160, 233, 18));
    const QRect fader = Child<TextFader>(form, "TextFader1")->geometry();
    EXPECT_EQ(fader.topLeft(), QPoint(25, 48));
    EXPECT_EQ(fader.width(), 249);
    EXPECT_LE(fader.bottom(), 159) << "the dedication stays above the credits";
    EXPECT_EQ(Child<QPushButton>(form, "Button1")->geometry(), QRect(232, 152, 65, 25));
}

TEST(AboutBoxTest, TextsArePaleBlueCreditsAndAThirteenLineDedication) {
    TAboutForm form(nullptr);
    const QColor paleBlue(219, 241, 253);
    auto* credits = Child<ScrollingText>(form, "ALScrollingText1");
    EXPECT_EQ(credits->palette().color(QPalette::WindowText), paleBlue);
    EXPECT_EQ(credits->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(credits->text().startsWith(QStringLiteral("Tolvan 1.0.3")));
    EXPECT_TRUE(credits->text().contains(QStringLiteral("2003–2026")));
    auto* fader = Child<TextFader>(form, "TextFader1");
    EXPECT_EQ(fader->palette().color(QPalette::WindowText), paleBlue);
    EXPECT_FALSE(fader->autoFillBackground()) << "the photograph shows through";
    EXPECT_EQ(fader->lines().size(), 13);
    EXPECT_EQ(fader->lines().count(QString()), 4);
}

class AboutBoxKeyTest : public ::testing::TestWithParam<Qt::Key> {};

TEST_P(AboutBoxKeyTest, ClosesTheBox) {
    TAboutForm form(nullptr);
    auto* button = Child<QPushButton>(form, "Button1");
    EXPECT_EQ(button->text(), QStringLiteral("關閉(&C)"));
    EXPECT_TRUE(button->isDefault());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, GetParam());
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(EnterAndEscape, AboutBoxKeyTest,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Escape));

TEST(AboutBoxTest, ButtonClickCloses) {
    TAboutForm form(nullptr);
    form.show();
    Child<QPushButton>(form, "Button1")->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(AboutBoxTest, OpensModallyThroughTheSeam) {
    QString shown;
    ScopedModalAnswerer answerer([&](QDialog& dialog) {
        shown = dialog.windowTitle();
        return int(QDialog::Accepted);
    });
    OpenAboutBox(nullptr);
    EXPECT_EQ(shown, QStringLiteral("關於Tolvan"));
}

}  // namespace
}  // namespace tolvan
