#include "testsupport.h"

#include <QApplication>

QObject *newGlasgowTests();
QObject *newTraumaTests();
QObject *newTimiTests();

NORVIK_TEST_MAIN(newGlasgowTests(), newTraumaTests(), newTimiTests())
