# Every calculator of the catalogue has its place in the tests and the documents that keep their
# own list of the windows, and a row that lacks one is named with the place: its row in the
# window registry, a look entry for each of its pictures, its entry in the tests' two copies of
# the launcher list and the window the launcher's test expects it to open, its end-to-end
# scenario, its pictures in docs/ and in the gallery. The tests
# say for themselves what each window must do; this only finds the window missing from them. A
# made-up row, found nowhere, must be reported in every place, so that no check passes for want
# of reading the file it looks in.
# Usage: cmake -DREADER=src/app/catalogue.cmake -DCATALOGUE=src/app/catalogue.tsv -DROOT=DIR
#        -P catalogue-places.cmake
cmake_minimum_required(VERSION 3.25)

include(${READER})
norvik_read_catalogue(${CATALOGUE})

# The scenario that drives a window, where it is not a11y_<id in lower case>.py: the launcher's
# opens the pressure window.
set(scenario_PMA launcher)

function(read_block out file begin end)
    file(READ ${ROOT}/${file} text)
    string(FIND "${text}" "${begin}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${file}: no '${begin}' to read the list from")
    endif()
    string(SUBSTRING "${text}" ${at} -1 text)
    string(FIND "${text}" "${end}" at)
    string(SUBSTRING "${text}" 0 ${at} text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${ROOT}/tests/support/windows.cpp registry)
file(READ ${ROOT}/tests/look/tst_look.cpp looks)
file(READ ${ROOT}/tests/app/tst_app.cpp app)
read_block(app_entries tests/app/tst_app.cpp "sortedEntries = {" "};")
read_block(e2e_entries tests/e2e/a11y.py "ENTRIES = [" "]")
read_block(scenarios tests/CMakeLists.txt "foreach(scenario " ")")
string(REGEX REPLACE "^foreach\\(scenario " "" scenarios "${scenarios}")
string(REGEX REPLACE "[ \n]+" ";" scenarios "${scenarios}")
file(READ ${ROOT}/docs/gallery.md gallery)

# Appends to `faults` each place that lacks the row `id`, with entry text `text` and `pictures`.
function(check_row id text pictures)
    set(found ${faults})
    if(NOT registry MATCHES "\\.calculator = Calculator::${id},")
        list(APPEND found "${id}: no row in tests/support/windows.cpp (.calculator =\
 Calculator::${id})")
    endif()
    foreach(picture IN LISTS pictures)
        if(NOT looks MATCHES "{\"${picture}\",[ \n]*calculator\\(Calculator::${id}\\)")
            list(APPEND found "${id}: no windows() entry {\"${picture}\", calculator(Calculator::${id}), ...}\
 in tests/look/tst_look.cpp")
        endif()
        if(NOT EXISTS ${ROOT}/docs/${picture}.png)
            list(APPEND found "${id}: no picture docs/${picture}.png (scripts/screenshots.sh)")
        endif()
        string(FIND "${gallery}" "](${picture}.png)" at)
        if(at EQUAL -1)
            list(APPEND found "${id}: no ${picture}.png in docs/gallery.md (scripts/screenshots.sh)")
        endif()
    endforeach()
    string(FIND "${app_entries}" "u\"${text}\"_s," at)
    if(at EQUAL -1)
        list(APPEND found "${id}: no '${text}' in sortedEntries of tests/app/tst_app.cpp")
    endif()
    string(FIND "${app}" "{u\"${text}\", u\"frm" at)
    if(at EQUAL -1)
        list(APPEND found "${id}: no row {u\"${text}\", u\"frm...\", ...} of everyEntryOpensItsWindow\
 in tests/app/tst_app.cpp")
    endif()
    string(FIND "${e2e_entries}" "\"${text}\"," at)
    if(at EQUAL -1)
        list(APPEND found "${id}: no '${text}' in ENTRIES of tests/e2e/a11y.py")
    endif()
    string(TOLOWER "${id}" scenario)
    if(DEFINED scenario_${id})
        set(scenario ${scenario_${id}})
    endif()
    if(NOT scenario IN_LIST scenarios OR NOT EXISTS ${ROOT}/tests/e2e/a11y_${scenario}.py)
        list(APPEND found "${id}: no scenario tests/e2e/a11y_${scenario}.py in the foreach(scenario\
 ...) list of tests/CMakeLists.txt")
    endif()
    set(faults ${found} PARENT_SCOPE)
endfunction()

set(faults)
check_row(Zeta "Calcolo Zeta" "zeta;zeta-due")
list(LENGTH faults made_up)
# The registry, the two launcher lists, the window opened from the launcher and the scenario
# once; the look entry, the picture and the gallery for each of the two pictures.
if(NOT made_up EQUAL 11)
    list(JOIN faults "\n" said)
    message(FATAL_ERROR "a made-up row was reported in ${made_up} places, not 11:\n${said}")
endif()

set(faults)
foreach(id IN LISTS NORVIK_CATALOGUE_IDS)
    check_row(${id} "${NORVIK_CATALOGUE_${id}_TEXT}" "${NORVIK_CATALOGUE_${id}_PICTURES}")
endforeach()
if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "The catalogue's rows lack these places:\n${faults}")
endif()
