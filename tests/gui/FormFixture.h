// Builds a main window on a fresh settings folder with a fixed clock and a
// cue recorder, and looks up its controls by name.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "main/ChatPanel.h"
#include "main/ClockPanel.h"
#include "main/GameButtons.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "shell/SoundCues.h"
#include "tests/gui/Controls.h"

namespace tolvan::testing {

using namespace tolvan::controls;

class RecordingCues : public CuePlayer {
  public:
    void PlaySoundCue(const QString& name) override { played.append(name); }
    QStringList played;
};

class FormFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        // Every game played is kept as a file; a test keeps its own.
        qputenv("XDG_DATA_HOME", (config_.path() + QStringLiteral("/data")).toUtf8());
    }

    MainFormOptions Options(QStringList arguments = {}) {
        MainFormOptions options;
        options.arguments = std::move(arguments);
        options.cues = &cues;
        options.now = [] { return QTime(14, 5, 9); };
        options.linePace = {};  // the pacing has tests of its own
        return options;
    }

    TMainForm& MakeForm(QStringList arguments = {}) {
        form_ = std::make_unique<TMainForm>(Options(std::move(arguments)));
        return *form_;
    }

    template <class T = QWidget>
    T* Find(const QString& name) {
        return form_->findChild<T*>(name);
    }

    QString ConfigPath() const { return config_.path(); }

    RecordingCues cues;

  private:
    QTemporaryDir config_;
    std::unique_ptr<TMainForm> form_;
};

}  // namespace tolvan::testing
