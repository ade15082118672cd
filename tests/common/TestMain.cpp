// Shared main of every test executable: a QGuiApplication (a QApplication for
// the widget tests) on the offscreen platform, a pinned font, and a fresh home
// folder for every test.
#include "platform/Clock.h"
#include "platform/HomeFolder.h"
#include "platform/NumberFormat.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#ifdef KELVORA_WIDGETS_TEST
#include <QApplication>
#endif
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TFreshHome : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        FDir = std::make_unique<QTemporaryDir>();
        qputenv("KELVORA_HOME", FDir->path().toLocal8Bit());
        THomeFolder::Reset();
        TNumberFormat::SetDecimalSeparator(u'.');
        TClock::SetSource({});
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        THomeFolder::Reset();
        FDir.reset();
    }
    std::unique_ptr<QTemporaryDir> FDir;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef KELVORA_WIDGETS_TEST
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TFreshHome);
    return RUN_ALL_TESTS();
}
