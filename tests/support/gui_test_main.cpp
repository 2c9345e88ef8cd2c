// Test entry point for widget tests: a QApplication on the offscreen
// platform, and a default store of the process's own (its file is found
// once, from TARVIK_REGISTRY) so that no test, nor a program a test starts,
// ever touches the user's real settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir storeDir;
    if (qEnvironmentVariableIsEmpty("TARVIK_REGISTRY"))
        qputenv("TARVIK_REGISTRY", storeDir.filePath("registry.sqlite").toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
