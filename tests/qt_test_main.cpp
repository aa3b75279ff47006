/*
 * Runs the linked tests after preparing the environment, which must precede the QApplication and
 * outlive it.
 */
#include "app/widgets/accessibility.h"
#include "qt_test_environment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const quorvane::QtTestEnvironment environment;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    quorvane::install_accessibility();
    return RUN_ALL_TESTS();
}
