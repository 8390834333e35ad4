#include "shell/Translated.h"

#include <QCoreApplication>

namespace tolvan {

QString Translated(const UiText& text) {
    if (text.IsAsIs()) return QString::fromStdString(text.Source());
    const QString pattern =
        QCoreApplication::translate(text.Context().c_str(), text.Source().c_str());
    if (text.Arguments().empty()) return pattern;
    std::vector<std::string> args;
    args.reserve(text.Arguments().size());
    for (const UiText& arg : text.Arguments()) args.push_back(Translated(arg).toStdString());
    // One pass over the translation: an argument's own "%1" stays as it is.
    return QString::fromStdString(FillPlaceholders(pattern.toStdString(), args));
}

}  // namespace tolvan
