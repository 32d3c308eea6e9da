#pragma once

#include <QString>

// The launcher's legal notice: eighteen lines, each ended by a carriage return.
QString legalNotice();
