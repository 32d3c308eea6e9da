#include "testsupport.h"

#include <QApplication>

QObject *newHostileInputTests();
QObject *newSoakTests();

NORVIK_TEST_MAIN(newHostileInputTests(), newSoakTests())
