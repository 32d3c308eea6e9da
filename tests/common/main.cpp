#include "tst_common.h"

#include <QApplication>

NORVIK_TEST_MAIN(new TestNumbers, new TestCommon)
