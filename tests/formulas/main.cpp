#include "testsupport.h"

#include <QApplication>

QObject *newPressureTests();
QObject *newBodyMassTests();
QObject *newQtcTests();
QObject *newHeartRateTests();
QObject *newAgeTests();

NORVIK_TEST_MAIN(newPressureTests(), newBodyMassTests(), newQtcTests(), newHeartRateTests(),
                 newAgeTests())
