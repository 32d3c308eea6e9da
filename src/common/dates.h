#pragma once

// Reading a date as the user types it.
