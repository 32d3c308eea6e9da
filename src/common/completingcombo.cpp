#include "common/completingcombo.h"
