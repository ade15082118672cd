#pragma once

#include <QLocale>
#include <QString>
#include <exception>
#include <memory>

class TErrorHandler;
class TGLang;
class TGPaper;
class TGSET;
class TGVar;
class TLog;

// The application frame: creates the process-wide objects in start-up order
// and destroys them at exit. One instance exists at a time; the static
// accessors give the current instance's objects, or null when there is none.
class TKelvoraApp {
public:
    // The locale stands for the user's language when a first start chooses
    // the UI language. Throws EKelvoraError when "Setting.ini" or "Paper.ini"
    // cannot be written.
    explicit TKelvoraApp(const QLocale& locale = QLocale::system());
    ~TKelvoraApp();

    TKelvoraApp(const TKelvoraApp&) = delete;
    TKelvoraApp& operator=(const TKelvoraApp&) = delete;

    static TKelvoraApp* Instance();
    static TGVar* GVar();
    static TLog* Log();
    static TGSET* GSet();
    static TGPaper* GPaper();
    static TGLang* GLang();
    static TErrorHandler* ErrorHandler();

    // Reports an exception that reached the event loop (or any other place
    // that cannot pass it on) through the installed handler; on stderr when
    // no application exists.
    static void HandleException(std::exception_ptr error = std::current_exception());

    // Switches the UI language: stores and writes the setting, then applies
    // it. False (and nothing done) when it is the language already set; the
    // caller re-labels its windows on true.
    bool ChangeLanguage(const QString& language);

    // Copies the bundled language files into the language folder when that
    // folder does not exist yet, so translators find files to start from.
    static void InstallBundledLanguages(const QString& languageFolder);

private:
    // Declared in creation order; destroyed explicitly in the exit order.
    std::unique_ptr<TGVar> FGVar;
    std::unique_ptr<TLog> FLog;
    std::unique_ptr<TGSET> FGSet;
    std::unique_ptr<TGPaper> FGPaper;
    std::unique_ptr<TGLang> FGLang;
    std::unique_ptr<TErrorHandler> FErrorHandler;
};
