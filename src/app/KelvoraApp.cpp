/*
 * Holds the process-wide objects behind one atomic pointer to the current instance. The
 * constructor publishes that pointer, builds the objects in dependency order and withdraws it on
 * failure; the destructor tears them down and clears it. The static accessors read the pointer
 * once and hand out the member, or null when no application exists.
 */
#include "app/KelvoraApp.h"

#include "app/ErrorHandler.h"
#include "app/GLang.h"
#include "app/GPaper.h"
#include "app/GSet.h"
#include "app/GVar.h"
#include "app/Log.h"
#include "platform/HomeFolder.h"
#include "platform/NumberFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace {

std::atomic<TKelvoraApp*> GCurrent{nullptr};

const QString BundledLanguages = QStringLiteral(":/language/");

} // namespace

TKelvoraApp::TKelvoraApp(const QLocale& locale) {
    // Resources of a static library are linked only when referenced.
    Q_INIT_RESOURCE(language);

    Q_ASSERT(!GCurrent);
    // Published first, so that what is created later reaches what exists.
    GCurrent = this;
    try {
        TNumberFormat::SetDecimalSeparator(TNumberFormat::SystemDecimalSeparator());
        FGVar = std::make_unique<TGVar>();
        FLog = std::make_unique<TLog>();
        FGSet = std::make_unique<TGSET>(THomeFolder::FilePath(QStringLiteral("Setting.ini")), locale);
        FGPaper = std::make_unique<TGPaper>(THomeFolder::FilePath(QStringLiteral("Paper.ini")));
        // The language folder is filled before TGLang is created, and the language applied is the
        // one just read from Setting.ini.
        InstallBundledLanguages(TGLang::LanguageFolder());
        FGLang = std::make_unique<TGLang>();
        FGLang->ApplyLanguage(FGSet->Language);
        FErrorHandler = std::make_unique<TErrorHandler>(FLog.get());
    } catch (...) {
        GCurrent = nullptr;
        throw;
    }
}

TKelvoraApp::~TKelvoraApp() {
    // The error handler was given the log's pointer, so it goes before the log.
    FErrorHandler.reset();
    FGSet.reset();
    FGPaper.reset();
    FGLang.reset();
    FLog.reset();
    FGVar.reset();
    GCurrent = nullptr;
}

TKelvoraApp* TKelvoraApp::Instance() {
    return GCurrent;
}

TGVar* TKelvoraApp::GVar() {
    // The pointer is read once, so the check and the use see the same instance.
    TKelvoraApp* app = GCurrent;
    return app ? app->FGVar.get() : nullptr;
}

TLog* TKelvoraApp::Log() {
    TKelvoraApp* app = GCurrent;
    return app ? app->FLog.get() : nullptr;
}

TGSET* TKelvoraApp::GSet() {
    TKelvoraApp* app = GCurrent;
    return app ? app->FGSet.get() : nullptr;
}

TGPaper* TKelvoraApp::GPaper() {
    TKelvoraApp* app = GCurrent;
    return app ? app->FGPaper.get() : nullptr;
}

TGLang* TKelvoraApp::GLang() {
    TKelvoraApp* app = GCurrent;
    return app ? app->FGLang.get() : nullptr;
}

TErrorHandler* TKelvoraApp::ErrorHandler() {
    TKelvoraApp* app = GCurrent;
    return app ? app->FErrorHandler.get() : nullptr;
}

void TKelvoraApp::HandleException(std::exception_ptr error) {
    // Without an application, a temporary handler built with no log reports the error.
    if (TErrorHandler* handler = ErrorHandler())
        handler->HandleException(error);
    else
        TErrorHandler().HandleException(error);
}

bool TKelvoraApp::ChangeLanguage(const QString& language) {
    if (FGSet->Language == language)
        return false;
    FGSet->Language = language;
    FGSet->WriteSetting();
    FGLang->ApplyLanguage(language);
    return true;
}

void TKelvoraApp::InstallBundledLanguages(const QString& languageFolder) {
    // An existing folder is left as it is, even when empty, so files that translators edited are
    // never overwritten.
    if (QFileInfo::exists(languageFolder))
        return;
    QDir().mkpath(languageFolder);
    const QDir target(languageFolder);
    for (const QString& name : QDir(BundledLanguages).entryList(QDir::Files)) {
        const QString copy = target.filePath(name);
        // A copy of a resource is read-only; translators edit these files.
        if (QFile::copy(BundledLanguages + name, copy))
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner | QFile::WriteUser);
    }
}
