// Two main windows in one process, linked over loopback: `a` waits on a free
// port, `b` dials it. Modal boxes are answered by `answers`, cues recorded.
#pragma once

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/NewGameForm.h"
#include "main/board/BoardView.h"
#include "net/WSocket.h"
#include "rules/Geometry.h"
#include "shell/Modal.h"
#include "tests/gui/FormFixture.h"

namespace tolvan::testing {

// Runs the event loop until `done` holds or the time runs out.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(2);
    }
    return true;
}

class LinkedForms : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        // Every game played is kept as a file; a test keeps its own.
        qputenv("XDG_DATA_HOME", (config_.path() + QStringLiteral("/data")).toUtf8());
    }

    MainFormOptions Options(RecordingCues& cues, std::uint16_t port, QStringList args = {}) {
        MainFormOptions options;
        options.arguments = std::move(args);
        options.cues = &cues;
        options.now = [] { return QTime(9, 30, 0); };
        options.linePace = {};  // the pacing has tests of its own
        // So is the heartbeat: its lines would come at times of their own.
        options.linkTimes.beatEvery = std::chrono::hours(1);
        options.linkTimes.silenceLimit = std::chrono::hours(2);
        options.port = port;
        options.elapsedMs = [this] { return clockMs; };
        return options;
    }

    // `a` waits on a free port; returns that port.
    std::uint16_t StartWaiting() {
        a = std::make_unique<TMainForm>(Options(cuesA, 0, {QStringLiteral("/w")}));
        return a->table().Link().Server().LocalPort();
    }

    void Dial(TMainForm& form, const QString& address = QStringLiteral("127.0.0.1")) {
        RadioButton2(form)->setChecked(true);
        IPEdit(form)->setText(address);
        form.Connection().ConnectButtonClick();
    }

    void Link() {
        const std::uint16_t port = StartWaiting();
        ASSERT_NE(port, 0);
        b = std::make_unique<TMainForm>(Options(cuesB, port));
        Dial(*b);
        ASSERT_TRUE(WaitUntil([&] { return a->table().Linked() && b->table().Linked(); }));
        // The move clock is driven by the test's own clock, never by real ticks.
        Timer1(a)->setInterval(24 * 3600 * 1000);
        Timer1(b)->setInterval(24 * 3600 * 1000);
    }

    // Answers the new-game dialog with a time index and a handicap (0: none).
    static std::function<int(QDialog&)> ChooseGame(int timeIndex, int handicap) {
        return [=](QDialog& dialog) {
            auto& form = dynamic_cast<TNewGameForm&>(dialog);
            form.TimeChoices->button(timeIndex)->click();
            if (handicap > 0) form.HandicapChoices->button(handicap - 1)->click();
            form.OKButton->click();
            return form.result();
        };
    }

    // `a` starts a game and `b` has taken it up.
    void StartGame(int timeIndex, int handicap) {
        Answer(ChooseGame(timeIndex, handicap));
        a->Buttons().NewGameButtonClick();
        ASSERT_TRUE(
            WaitUntil([&] { return b->Game().mySide == kGreenSide && b->EventLog().size() >= 2; }));
    }

    // Plays a move and waits until the other copy has executed it.
    void Move(TMainForm& mover, TMainForm& other, Square from, Square to) {
        const auto before = other.ChatLog().size();
        PlayMove(mover, from, to);
        ASSERT_TRUE(WaitUntil([&] { return other.ChatLog().size() > before; }))
            << "move " << from.col << "," << from.row << " not received";
    }

    // Answers the next modal boxes in order; each answer sees the dialog.
    void Answer(std::function<int(QDialog&)> answer) { answers_.push_back(std::move(answer)); }
    static int Yes(QDialog&) { return 0x00004000; }  // QMessageBox::Yes
    static int No(QDialog&) { return 0x00010000; }   // QMessageBox::No

    ScopedModalAnswerer answerer_{[this](QDialog& dialog) {
        ++boxesShown;
        lastBoxText = dialog.property("text").toString();
        if (answers_.empty()) return 0;
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        return answer(dialog);
    }};

    // Picks up the piece on `from` and puts it down on `to`, as a player clicks.
    static void PlayMove(TMainForm& form, Square from, Square to) {
        ImageControl* piece = ImageAt(form, from);
        ASSERT_NE(piece, nullptr) << "no piece on " << from.col << "," << from.row;
        form.Board().r_1Click(piece);
        if (ImageControl* target = ImageAt(form, to)) {
            form.Board().r_1Click(target);
        } else {
            form.Board().Image1MouseMove(40 * to.col - 20, 40 * to.row - 18);
            form.Board().Image1Click();
        }
    }

    static ImageControl* ImageAt(TMainForm& form, Square s) {
        for (ImageControl* image : PieceImages(form))
            if (!image->isHidden() && image->Left() == SquareLeft(s.col) &&
                image->Top() == SquareTop(s.row))
                return image;
        return nullptr;
    }

    RecordingCues cuesA;
    RecordingCues cuesB;
    std::unique_ptr<TMainForm> a;
    std::unique_ptr<TMainForm> b;
    qint64 clockMs = 0;
    int boxesShown = 0;
    QString lastBoxText;

  private:
    QTemporaryDir config_;
    std::deque<std::function<int(QDialog&)>> answers_;
};

}  // namespace tolvan::testing
