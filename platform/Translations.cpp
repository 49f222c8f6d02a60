#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// The installed translator of one kind, replaced by the next language's.
class TInstalledTranslator {
public:
    // Installs the translator when it loaded; otherwise only removes the previous one.
    void Replace(std::unique_ptr<QTranslator> next, bool loaded)
    {
        if (current_ != nullptr)
            QCoreApplication::removeTranslator(current_.get());
        current_ = loaded ? std::move(next) : nullptr;
        if (current_ != nullptr)
            QCoreApplication::installTranslator(current_.get());
    }

private:
    std::unique_ptr<QTranslator> current_;
};

TInstalledTranslator QtTexts;
TInstalledTranslator ProgramTexts;

} // namespace

void InstallTranslations(const QLocale& language, const QString& catalogue)
{
    // Qt's source texts are English: there is no catalogue to load for them.
    auto qt = std::make_unique<QTranslator>();
    const bool qtLoaded = language.language() != QLocale::English
                          && qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QtTexts.Replace(std::move(qt), qtLoaded);

    auto program = std::make_unique<QTranslator>();
    const bool programLoaded = !catalogue.isEmpty() && program->load(catalogue);
    ProgramTexts.Replace(std::move(program), programLoaded);
}
