# The wizard's resources: the page script and the strings made from the
# build settings (cmake/BuildSettings.cmake), the access-number table, the
# pictures drawn by art/make_artwork.py, and the scheduler program once it
# is built. Everything generated lands in FW_RESOURCE_BINARY_DIR, which is
# also the include directory that BRV2.rc needs.
#
# Defines:
#   FW_RESOURCE_BINARY_DIR  where the generated files are (the .rc's include directory)
#   FW_RESOURCE_DEPENDS     every file BRV2.rc takes in
#   FW_PAGESEN              the page script with the settings filled in
#   brv2_resources          a target that makes all generated files

set(FW_RESOURCE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(FW_RESOURCE_BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${FW_RESOURCE_BINARY_DIR})

# ---------------------------------------------------------------- checks
# A setting the script or a resource cannot carry stops the configuration
# here rather than giving a program that reads its script wrongly.

function(_fw_check_setting name)
  cmake_parse_arguments(ARG "WORD;DIGITS;SECRET" "MAX" "" ${ARGN})
  set(value "${${name}}")
  set(shown "${value}")
  if(ARG_SECRET)
    set(shown "(not shown)")
  endif()
  string(LENGTH "${value}" length)
  if(ARG_MAX AND length GREATER ARG_MAX)
    message(FATAL_ERROR "${name} is longer than the ${ARG_MAX} characters the page script can hold: ${shown}")
  endif()
  if(NOT value MATCHES "^[ -~]*$")
    message(FATAL_ERROR "${name} must be printable ASCII: ${shown}")
  endif()
  if(value MATCHES ">")
    message(FATAL_ERROR "${name} must not contain '>', which starts a script command: ${shown}")
  endif()
  if(ARG_WORD AND (value STREQUAL "" OR value MATCHES " "))
    message(FATAL_ERROR "${name} is read as one word and must not be empty or contain blanks: ${shown}")
  endif()
  if(ARG_DIGITS AND NOT value MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${name} must be digits: ${shown}")
  endif()
endfunction()

_fw_check_setting(FW_PRODUCT_CODE WORD MAX 4)
string(LENGTH "${FW_PRODUCT_CODE}" _fw_length)
if(NOT _fw_length EQUAL 4)
  message(FATAL_ERROR "FW_PRODUCT_CODE must be four characters: ${FW_PRODUCT_CODE}")
endif()
_fw_check_setting(FW_CHECKED_BY MAX 99)
_fw_check_setting(FW_WEB_REG_URL_VALUE WORD MAX 255)
_fw_check_setting(FW_DROP_LOCATION_URL_VALUE WORD MAX 99)
_fw_check_setting(FW_THANKYOU_URL_VALUE WORD MAX 511)
_fw_check_setting(FW_PHONE_TOLL_FREE WORD MAX 19)
_fw_check_setting(FW_PHONE_DIRECT WORD MAX 19)
_fw_check_setting(FW_REG_CENTRE_NUMBER WORD MAX 99)
_fw_check_setting(FW_X25_IDENTITY MAX 100)
_fw_check_setting(FW_X25_PASSWORD SECRET MAX 100)
_fw_check_setting(FW_X25_HOST_ADDRESS DIGITS MAX 100)
_fw_check_setting(FW_SCRAMBLE_KEY SECRET)
string(LENGTH "${FW_SCRAMBLE_KEY}" _fw_length)
if(NOT _fw_length EQUAL 8)
  message(FATAL_ERROR "FW_SCRAMBLE_KEY must be eight characters")
endif()
if(NOT FW_PURCHASE_YEAR_FIRST MATCHES "^[0-9]+$" OR NOT FW_PURCHASE_YEAR_LAST MATCHES "^[0-9]+$"
   OR FW_PURCHASE_YEAR_LAST LESS FW_PURCHASE_YEAR_FIRST)
  message(FATAL_ERROR "FW_PURCHASE_YEAR_FIRST and FW_PURCHASE_YEAR_LAST must be years, the first not after the last")
endif()

# ------------------------------------------------------------ escaping

# A value inside a resource-script string: quotes doubled, backslashes
# kept as such, except that a written \n stays a line break.
function(_fw_rc_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\"\"" value "${value}")
  string(REPLACE "\\\\n" "\\n" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The logon lines are kept scrambled: each byte XOR the key's byte at the
# same position modulo 8. The scrambled bytes are written as octal escapes;
# a zero byte would end the text and a line feed would split the line, so a
# value that scrambles to either is refused (choose another key).
function(_fw_scramble out name)
  set(plain "${${name}}")
  string(HEX "${plain}" plain_hex)
  string(HEX "${FW_SCRAMBLE_KEY}" key_hex)
  string(LENGTH "${plain}" length)
  set(result "")
  if(length GREATER 0)
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
      math(EXPR at "${i} * 2")
      math(EXPR key_at "(${i} % 8) * 2")
      string(SUBSTRING "${plain_hex}" ${at} 2 p)
      string(SUBSTRING "${key_hex}" ${key_at} 2 k)
      math(EXPR byte "0x${p} ^ 0x${k}")
      if(byte EQUAL 0 OR byte EQUAL 10)
        message(FATAL_ERROR "${name} scrambles to a byte the logon script cannot hold; choose another FW_SCRAMBLE_KEY")
      endif()
      math(EXPR d1 "${byte} / 64")
      math(EXPR d2 "(${byte} / 8) % 8")
      math(EXPR d3 "${byte} % 8")
      string(APPEND result "\\${d1}${d2}${d3}")
    endforeach()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# --------------------------------------------------------- page script

set(FW_PURCHASE_YEAR_ITEMS "")
foreach(year RANGE ${FW_PURCHASE_YEAR_LAST} ${FW_PURCHASE_YEAR_FIRST} -1)
  string(APPEND FW_PURCHASE_YEAR_ITEMS "${year}\n")
endforeach()
string(STRIP "${FW_PURCHASE_YEAR_ITEMS}" FW_PURCHASE_YEAR_ITEMS)

set(FW_PAGESEN ${FW_RESOURCE_BINARY_DIR}/PAGESEN.txt)
configure_file(${FW_RESOURCE_SOURCE_DIR}/pages/PAGESEN.txt.in ${FW_PAGESEN} @ONLY NEWLINE_STYLE UNIX)

# ------------------------------------------------ access-number table
# The host's own toll-free and direct numbers first, then the network's
# access numbers: country, city and number separated by tabs.

set(_fw_numbers "USA-Canada\tToll Free\t${FW_PHONE_TOLL_FREE}\nUSA-Canada\tDirect\t${FW_PHONE_DIRECT}\n")
set(_fw_access)
if(NOT FW_X25_ACCESS_TABLE STREQUAL "")
  if(NOT EXISTS "${FW_X25_ACCESS_TABLE}")
    message(FATAL_ERROR "FW_X25_ACCESS_TABLE names no file: ${FW_X25_ACCESS_TABLE}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${FW_X25_ACCESS_TABLE}")
  file(STRINGS "${FW_X25_ACCESS_TABLE}" _fw_table_lines)
  foreach(line IN LISTS _fw_table_lines)
    if(NOT line STREQUAL "")
      list(APPEND _fw_access "${line}")
    endif()
  endforeach()
endif()
# The tab sorts below every character of a name, so the lines come out by
# country and then by city.
list(SORT _fw_access)
foreach(entry IN LISTS _fw_access)
  string(REPLACE "\t" ";" fields "${entry}")
  list(LENGTH fields count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "FW_X25_ACCESS_TABLE lines are country, city and number separated by tabs: ${entry}")
  endif()
  list(GET fields 0 country)
  list(GET fields 1 city)
  list(GET fields 2 number)
  string(LENGTH "${country}" lc)
  string(LENGTH "${city}" li)
  string(LENGTH "${number}" ln)
  if(lc GREATER 29 OR li GREATER 29 OR ln GREATER 19)
    message(FATAL_ERROR "An access number holds at most 29, 29 and 19 characters: ${entry}")
  endif()
  string(APPEND _fw_numbers "${country}\t${city}\t${number}\n")
endforeach()
file(CONFIGURE OUTPUT ${FW_RESOURCE_BINARY_DIR}/X25NUMS.txt CONTENT "${_fw_numbers}" @ONLY NEWLINE_STYLE UNIX)

# ------------------------------------------------------------ strings

_fw_rc_string(FW_RC_POSTAL_ADDRESS "${FW_POSTAL_ADDRESS}")
_fw_scramble(FW_RC_X25_IDENTITY FW_X25_IDENTITY)
_fw_scramble(FW_RC_X25_PASSWORD FW_X25_PASSWORD)
set(FW_RC_X25_HOST_ADDRESS "${FW_X25_HOST_ADDRESS}")
configure_file(${FW_RESOURCE_SOURCE_DIR}/Settings.rc.in ${FW_RESOURCE_BINARY_DIR}/Settings.rc @ONLY NEWLINE_STYLE UNIX)

# ------------------------------------------------------------ artwork

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(FW_IMAGEMAGICK_CONVERT convert)
if(NOT FW_IMAGEMAGICK_CONVERT)
  message(FATAL_ERROR "ImageMagick's convert draws the wizard's pictures; tools/setup installs it")
endif()
set(_fw_artist ${FW_RESOURCE_SOURCE_DIR}/art/make_artwork.py)
execute_process(COMMAND ${Python3_EXECUTABLE} ${_fw_artist} --list
                OUTPUT_VARIABLE _fw_art_files OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(FW_ARTWORK)
foreach(file IN LISTS _fw_art_files)
  list(APPEND FW_ARTWORK ${FW_RESOURCE_BINARY_DIR}/${file})
endforeach()
set(FW_ARTWORK_PREVIEW_DIR ${CMAKE_BINARY_DIR}/artifacts/resources)
add_custom_command(
  OUTPUT ${FW_ARTWORK}
  COMMAND ${Python3_EXECUTABLE} ${_fw_artist} --out ${FW_RESOURCE_BINARY_DIR} --preview ${FW_ARTWORK_PREVIEW_DIR}
  DEPENDS ${_fw_artist}
  COMMENT "Drawing the wizard's pictures"
  VERBATIM)

# ------------------------------------------------- the scheduler program
# BRV2 carries FormwellScheduler as resource PROGRAM/SCHEDULER once the
# build has that program; until then the statement is empty.

file(GENERATE OUTPUT ${FW_RESOURCE_BINARY_DIR}/Scheduler.rc
     CONTENT "// The reminder scheduler, written out into the Startup folder.\n$<$<TARGET_EXISTS:FormwellScheduler>:SCHEDULER PROGRAM \"$<TARGET_FILE:FormwellScheduler>\">\n")

# The scheduler's folder is read after this one, so the link is made once
# the whole project is known, for every wizard program made.
set_property(GLOBAL PROPERTY FW_WIZARD_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
function(_fw_carry_scheduler)
  get_property(programs GLOBAL PROPERTY FW_WIZARD_PROGRAMS)
  if(NOT TARGET FormwellScheduler OR NOT programs)
    return()
  endif()
  get_property(wizard_dir GLOBAL PROPERTY FW_WIZARD_SOURCE_DIR)
  get_target_property(out_dir FormwellScheduler RUNTIME_OUTPUT_DIRECTORY)
  if(NOT out_dir)
    get_target_property(out_dir FormwellScheduler BINARY_DIR)
  endif()
  get_target_property(out_name FormwellScheduler OUTPUT_NAME)
  if(NOT out_name)
    set(out_name FormwellScheduler)
  endif()
  foreach(program IN LISTS programs)
    add_dependencies(${program} FormwellScheduler)
    set_property(SOURCE ${wizard_dir}/resources/BRV2.rc TARGET_DIRECTORY ${program} APPEND PROPERTY
                 OBJECT_DEPENDS ${out_dir}/${out_name}${CMAKE_EXECUTABLE_SUFFIX})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _fw_carry_scheduler)

# ---------------------------------------------------- the screen fonts
# "MS Sans Serif" at 96 and 120 dpi, for systems without them, from the
# files that shared/store found in the installed fonts-wine package.

if(WIN32)
  file(WRITE ${FW_RESOURCE_BINARY_DIR}/Fonts.rc.in
       "// The screen fonts, installed for the wizard's run where the system lacks them.\n"
       "MSSSERIF96 FONTS \"${FW_SCREEN_FONT_96}\"\nMSSSERIF120 FONTS \"${FW_SCREEN_FONT_120}\"\n")
  configure_file(${FW_RESOURCE_BINARY_DIR}/Fonts.rc.in ${FW_RESOURCE_BINARY_DIR}/Fonts.rc COPYONLY)
else()
  file(WRITE ${FW_RESOURCE_BINARY_DIR}/Fonts.rc "")
endif()

# --------------------------------------------------------------- summary

add_custom_target(brv2_resources DEPENDS ${FW_ARTWORK})
# For the tests of the shipped data, which live in another folder.
set_property(GLOBAL PROPERTY FW_RESOURCE_BINARY_DIR ${FW_RESOURCE_BINARY_DIR})
set_property(GLOBAL PROPERTY FW_PAGESEN ${FW_PAGESEN})
set_property(GLOBAL PROPERTY FW_WIZARD_BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR})

set(FW_RESOURCE_DEPENDS
  ${FW_RESOURCE_SOURCE_DIR}/ResourceIds.h
  ${FW_RESOURCE_SOURCE_DIR}/Frame.rc
  ${FW_RESOURCE_SOURCE_DIR}/Strings.rc
  ${FW_RESOURCE_SOURCE_DIR}/lang/English.rc
  ${FW_RESOURCE_SOURCE_DIR}/lang/French.rc
  ${FW_RESOURCE_SOURCE_DIR}/lang/German.rc
  ${FW_RESOURCE_SOURCE_DIR}/lang/Italian.rc
  ${FW_RESOURCE_SOURCE_DIR}/lang/Spanish.rc
  ${FW_RESOURCE_SOURCE_DIR}/lang/Portuguese.rc
  ${FW_PAGESEN}
  ${FW_RESOURCE_BINARY_DIR}/X25NUMS.txt
  ${FW_RESOURCE_BINARY_DIR}/Settings.rc
  ${FW_RESOURCE_BINARY_DIR}/Scheduler.rc
  ${FW_RESOURCE_BINARY_DIR}/Fonts.rc
  ${FW_SCREEN_FONT_96}
  ${FW_SCREEN_FONT_120}
  ${FW_ARTWORK}
)

# BRV2.rc takes in the generated files only when built for a wizard program
# (fw_add_wizard_program in the parent folder sets that up).
