#pragma once

// An editable drop-down list that completes typed text to its first matching entry.
