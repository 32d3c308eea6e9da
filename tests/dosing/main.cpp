#include "testsupport.h"

#include <QApplication>

QObject *newGammaTests();
QObject *newUnitsTests();
QObject *newDropsTests();

NORVIK_TEST_MAIN(newGammaTests(), newUnitsTests(), newDropsTests())
