// A translation for tests: installed for its lifetime, it answers the texts
// it was given, by context and source, and leaves every other as written.
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QString>
#include <QTranslator>

namespace tolvan::testing {

class MapTranslator : public QTranslator {
  public:
    using Key = QPair<QString, QString>;  // context, source

    explicit MapTranslator(QHash<Key, QString> texts) : texts_(std::move(texts)) {
        QCoreApplication::installTranslator(this);
    }
    ~MapTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        return texts_.value({QString::fromUtf8(context), QString::fromUtf8(source)});
    }

  private:
    QHash<Key, QString> texts_;
};

}  // namespace tolvan::testing
