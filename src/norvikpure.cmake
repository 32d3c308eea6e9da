# The pure core: reading and writing numbers and dates, every formula, score and dosing
# computation, and the rewriting of font files into the faces the windows draw, with nothing on
# screen. It links QtCore alone, so a file here that includes a Gui or Widgets header does not
# build. The program's own build (src/CMakeLists.txt) and the fuzz project (fuzz/CMakeLists.txt)
# both include this file; each adds its own compile flags to the target.

set(norvik_pure_sources
    common/numbers.h common/numbers.cpp
    common/dates.h common/dates.cpp
    common/clauses.h common/clauses.cpp
    common/record.h common/record.cpp
    common/careareas.h common/careareas.cpp
    common/ranges.h common/ranges.cpp
    common/services.h common/services.cpp
    common/fontfiles.h common/fontfiles.cpp

    scores/scoredentry.h scores/scoredentry.cpp
    scores/gcs.h scores/gcs.cpp
    scores/rts.h scores/rts.cpp
    scores/timi.h scores/timi.cpp

    formulas/bmi.h formulas/bmi.cpp
    formulas/qtc.h formulas/qtc.cpp
    formulas/pma.h formulas/pma.cpp
    formulas/heartrate.h formulas/heartrate.cpp
    formulas/age.h formulas/age.cpp

    dosing/rates.h
    dosing/gamma.h dosing/gamma.cpp
    dosing/units.h dosing/units.cpp
    dosing/drops.h dosing/drops.cpp
    dosing/druglibrary.h dosing/druglibrary.cpp
    dosing/drugchecks.h dosing/drugchecks.cpp

    app/catalogue.h app/catalogue.cpp
    app/areasetting.h app/areasetting.cpp
)
list(TRANSFORM norvik_pure_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

# The calculators' ids and entry texts, made from the catalogue into app/catalogue-rows.h in
# the including project's build tree, and beside it app/catalogue-windows.h, the window of each,
# for the shell: a row whose window header is missing stops the configuration.
include(${CMAKE_CURRENT_LIST_DIR}/app/catalogue.cmake)
set(norvik_pure_generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
norvik_write_catalogue_headers(${CMAKE_CURRENT_LIST_DIR}/app/catalogue.tsv
    ${CMAKE_CURRENT_LIST_DIR} ${norvik_pure_generated})
list(APPEND norvik_pure_sources ${norvik_pure_generated}/app/catalogue-rows.h)

add_library(norvikpure STATIC ${norvik_pure_sources})
target_include_directories(norvikpure PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${norvik_pure_generated})
target_link_libraries(norvikpure PUBLIC Qt6::Core)
target_compile_definitions(norvikpure PUBLIC QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
