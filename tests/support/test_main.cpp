// The main of every test program: a QApplication on the offscreen platform with a
// 1024 x 768, 96 DPI screen, and the program's folders pointed at temporary ones.
#include "support/headless.h"

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QTemporaryDir root;
    if (!root.isValid() || !PrepareHeadlessEnvironment(root.path()))
        return 2;
    QApplication app(argc, argv);
    KeepNetworkOnLoopback();
    // The media engine needs the C number format.
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
