/*
 * Tests the application object TKelvoraApp. Constructing it under a locale creates the home
 * folder's settings file, paper file, log folder and bundled language files, and publishes the
 * shared objects through static accessors, which return null again once it is destroyed. The tests
 * also cover changing the language, routing unhandled errors to the error handler, and a start
 * that fails because the settings file cannot be written.
 */
#include "app/KelvoraApp.h"

#include "AppTestFiles.h"
#include "app/ErrorHandler.h"
#include "app/GLang.h"
#include "app/GPaper.h"
#include "app/GSet.h"
#include "app/GVar.h"
#include "app/Log.h"
#include "platform/HomeFolder.h"
#include "platform/KelvoraError.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
const QLocale Chinese(QLocale::Chinese, QLocale::China);
const QLocale English(QLocale::English, QLocale::UnitedKingdom);
} // namespace

TEST(KelvoraApp, StartUpCreatesTheFilesOfTheHomeFolder) {
    {
        const TKelvoraApp app(Chinese);
        EXPECT_EQ(TKelvoraApp::Instance(), &app);
        for (const char* name :
             {"Setting.ini", "Paper.ini", "Log", "Language/chinese.txt", "Language/english.txt",
              "Language/portugal.txt", "Language/Korean.txt", "Language/Traditional.txt"})
            EXPECT_TRUE(QFileInfo::exists(THomeFolder::FilePath(QString::fromLatin1(name)))) << name;
        // The copied language file must be writable so that it can be edited later.
        EXPECT_TRUE(QFileInfo(THomeFolder::FilePath(QStringLiteral("Language/english.txt"))).isWritable());
        EXPECT_EQ(
            ReadXml(THomeFolder::FilePath(QStringLiteral("Setting.ini"))).Root()->ReadString(u"FirstRun"),
            u"0");
        EXPECT_EQ(ReadXml(THomeFolder::FilePath(QStringLiteral("Paper.ini"))).Root()->Name(), u"UserPaper");

        // ASSERT ends the test here, so the dereferences below never meet a null accessor.
        ASSERT_TRUE(TKelvoraApp::GVar() && TKelvoraApp::Log() && TKelvoraApp::GSet() &&
                    TKelvoraApp::GPaper() && TKelvoraApp::GLang() && TKelvoraApp::ErrorHandler());
        EXPECT_EQ(TKelvoraApp::GVar()->ftLabelItem, u"application/x-kelvora-labelitem");
        EXPECT_EQ(TKelvoraApp::Log()->logPath(), THomeFolder::FilePath(QStringLiteral("Log/")));
        // The bundled Chinese file repeats the built-in texts and adds the
        // date codes' descriptions, which only a language file gives.
        EXPECT_EQ(TKelvoraApp::GSet()->Language, u"CHINESE");
        EXPECT_EQ(TKelvoraApp::GLang()->langID, 2052);
        EXPECT_EQ(TKelvoraApp::GLang()->sMsgPara, u"参数");
        EXPECT_EQ(TKelvoraApp::GLang()->List(u"FmAddDateTime", {}).value(0), u"年月日");
    }
    EXPECT_EQ(TKelvoraApp::Instance(), nullptr);
    EXPECT_EQ(TKelvoraApp::GSet(), nullptr);
    EXPECT_EQ(TKelvoraApp::GLang(), nullptr);
    EXPECT_EQ(TKelvoraApp::Log(), nullptr);
}

TEST(KelvoraApp, AnEnglishFirstStartLoadsTheBundledEnglishTexts) {
    const TKelvoraApp app(English);
    const TGLang& lang = *TKelvoraApp::GLang();
    EXPECT_EQ(TKelvoraApp::GSet()->Language, u"ENGLISH");
    EXPECT_EQ(lang.langID, 1033);
    EXPECT_EQ(lang.sMsgPara, u"Parameter");
    EXPECT_EQ(lang.sMsgTableExist, u"The table already exists");
    EXPECT_EQ(lang.Text(u"Main", u"FormTitle", QStringLiteral("条码打印软件")), u"Barcode Label Printing");
}

TEST(KelvoraApp, AnExistingLanguageFolderIsLeftAsItIs) {
    // An existing Language folder, even an empty one, stops the bundled files from being copied,
    // so no English file is found and the built-in texts stay.
    QDir().mkpath(THomeFolder::FilePath(QStringLiteral("Language")));
    const TKelvoraApp app(English);
    EXPECT_FALSE(QFileInfo::exists(THomeFolder::FilePath(QStringLiteral("Language/english.txt"))));
    EXPECT_EQ(TKelvoraApp::GLang()->sMsgPara, u"参数");
}

TEST(KelvoraApp, ChangingTheLanguageStoresAndAppliesIt) {
    TKelvoraApp app(Chinese);
    // ChangeLanguage returns false when the language is already current and true when it changes;
    // the change is also written to the settings file.
    EXPECT_FALSE(app.ChangeLanguage(QStringLiteral("CHINESE")));
    EXPECT_TRUE(app.ChangeLanguage(QStringLiteral("ENGLISH")));
    EXPECT_EQ(TKelvoraApp::GLang()->sMsgPara, u"Parameter");
    EXPECT_EQ(ReadXml(TKelvoraApp::GSet()->sFileName).Root()->ReadString(u"Language"), u"ENGLISH");
}

TEST(KelvoraApp, UnhandledErrorsReachTheInstalledHandler) {
    const TKelvoraApp app(Chinese);
    QString shown;
    // The handler shows its own text for a host-not-found socket error, not the error's message
    // "x".
    TKelvoraApp::ErrorHandler()->SetShowMessage([&shown](const QString& text) { shown = text; });
    try {
        throw EKelvoraError(QStringLiteral("x"), TErrorKind::SocketHostNotFound);
    } catch (...) {
        // HandleException is called from inside the catch block, where the thrown error is still
        // current.
        TKelvoraApp::HandleException();
    }
    EXPECT_EQ(shown, u"服务器无法访问");
}

TEST(KelvoraApp, AnUnwritableSettingsFileEndsTheStart) {
    // A folder where the settings file should be.
    QDir().mkpath(THomeFolder::FilePath(QStringLiteral("Setting.ini")));
    // A constructor that throws leaves no instance registered.
    EXPECT_THROW(TKelvoraApp app(Chinese), EKelvoraError);
    EXPECT_EQ(TKelvoraApp::Instance(), nullptr);
    // The next start succeeds once the obstacle is gone.
    QDir(THomeFolder::FilePath(QStringLiteral("Setting.ini"))).removeRecursively();
    const TKelvoraApp app(Chinese);
    EXPECT_EQ(TKelvoraApp::Instance(), &app);
}
