# The catalogue's reader stops the configuration on a malformed row, naming the line and the
# fault, and reads the program's own catalogue, whose windows are all in the sources: each case is
# a small catalogue whose last row is at fault, read by `cmake -P src/app/catalogue.cmake` as the
# build reads it, with a folder of sources holding the windows of A and B.
# Usage: cmake -DREADER=src/app/catalogue.cmake -DCATALOGUE=src/app/catalogue.tsv -DSOURCES=src
#        -DWORK=DIR -P catalogue-rows.cmake
cmake_minimum_required(VERSION 3.25)

set(good "A\tformulas\tAlfa\tprima,uno\tthe first\talfa\tThe first\n")
# Each case: a name, the catalogue's text and what the reader must say about it.
set(cases
    missing_caption "${good}B\tformulas\tBeta\t-\tthe second\tbeta\n"
        "cases.tsv:2: 6 columns"
    further_picture_without_caption
        "${good}B\tformulas\tBeta\t-\tthe second\tbeta\tThe second\tRight\tbeta-two\n"
        "cases.tsv:2: 9 columns"
    empty_column "${good}B\tformulas\tBeta\t-\tthe second\t\tThe second\n"
        "cases.tsv:2: a column is empty"
    duplicate_id "${good}A\tformulas\tBeta\t-\tthe second\tbeta\tThe second\n"
        "cases.tsv:2: the id 'A' is already a row's"
    duplicate_entry_text "${good}B\tformulas\tALFA\t-\tthe second\tbeta\tThe second\n"
        "cases.tsv:2: the entry text 'ALFA' is already a row's"
    duplicate_picture
        "${good}B\tformulas\tBeta\t-\tthe second\tbeta\tThe second\tRight\talfa\tThe third\n"
        "cases.tsv:2: the picture 'alfa' is already a row's"
    id_not_a_name "${good}B-2\tformulas\tBeta\t-\tthe second\tbeta\tThe second\n"
        "cases.tsv:2: the id 'B-2' is not a C.. name"
    folder_a_path "${good}B\tsrc/formulas\tBeta\t-\tthe second\tbeta\tThe second\n"
        "cases.tsv:2: the folder 'src/formulas' is not a folder"
    no_window "${good}C\tformulas\tGamma\t-\tthe third\tgamma\tThe third\n"
        "cases.tsv:2: C has no window: .*/formulas/frmc.h, which declares its class FrmC"
    keyword_with_equals "${good}B\tformulas\tBeta\tseconda,b=2\tthe second\tbeta\tThe second\n"
        "cases.tsv:2: 'b=2' is not a keyword"
    computes_a_sentence "${good}B\tformulas\tBeta\t-\tThe second.\tbeta\tThe second\n"
        "cases.tsv:2: what 'B' computes, 'The second.', does not start"
    quote_in_entry_text "${good}B\tformulas\tBeta \"2\"\t-\tthe second\tbeta\tThe second\n"
        "a line holds one of"
    markup_in_caption "${good}B\tformulas\tBeta\t-\tthe second\tbeta\tThe <b>second</b>\n"
        "cases.tsv:2: the caption 'The <b>second</b>' holds one of"
    no_calculator "# Only a comment.\n"
        "cases.tsv: no calculator"
)

function(read_catalogue file sources)
    execute_process(COMMAND ${CMAKE_COMMAND} -DNORVIK_CATALOGUE=${file}
        -DNORVIK_SOURCES=${sources} -P ${READER}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # The messages are wrapped at spaces: read them as one line.
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    set(status ${status} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

set(faults)
read_catalogue(${CATALOGUE} ${SOURCES})
if(NOT status EQUAL 0)
    list(APPEND faults "the program's catalogue was refused: ${output}")
endif()
file(MAKE_DIRECTORY ${WORK}/formulas)
file(TOUCH ${WORK}/formulas/frma.h ${WORK}/formulas/frmb.h)
# A comment may say anything, even what no text may hold.
file(WRITE ${WORK}/cases.tsv "# ; [ ] \\ \" <b>\n\n${good}")
read_catalogue(${WORK}/cases.tsv ${WORK})
if(NOT status EQUAL 0)
    list(APPEND faults "the good rows were refused: ${output}")
endif()

list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(at RANGE 0 ${last} 3)
    math(EXPR text_at "${at} + 1")
    math(EXPR said_at "${at} + 2")
    list(GET cases ${at} name)
    list(GET cases ${text_at} text)
    list(GET cases ${said_at} said)
    file(WRITE ${WORK}/cases.tsv "${text}")
    read_catalogue(${WORK}/cases.tsv ${WORK})
    if(status EQUAL 0)
        list(APPEND faults "${name}: read without a fault")
    elseif(NOT output MATCHES "${said}")
        list(APPEND faults "${name}: the reader said '${output}', not '${said}'")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n" faults)
    message(FATAL_ERROR "${faults}")
endif()
