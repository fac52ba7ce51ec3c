# Deployment data of this build, in one place. The defaults point every
# endpoint at a registration centre on this machine (127.0.0.1), so that
# every delivery method works end to end on a fresh machine.
#
# The values are written into the page script (PAGESEN), the string
# resources and BuildSettings.h when the wizard is built
# (wizard/resources/Resources.cmake). In texts that span lines, "\n"
# separates the lines.

set(FW_REGISTRY_KEY "Halvory" CACHE STRING "Company key under HKEY_CURRENT_USER\\Software")
set(FW_APP_TITLE "BRV2" CACHE STRING "Application title: the profile subkey under the company key")

# The product; its code names the reminder, the upload file and the web paths.
set(FW_PRODUCT_CODE "BRV2" CACHE STRING "Product code (header PROD), four characters")
set(FW_CHECKED_BY "JMK" CACHE STRING "Initials of the person who approved this build (header CHKD)")

# The registration centre's web server: web registration, drop location, thank-you page.
set(FW_REG_WEB_SERVER "http://127.0.0.1:8017" CACHE STRING
    "Address of the registration centre's web server, without a trailing slash")
string(TOLOWER "${FW_PRODUCT_CODE}" _fw_product_lower)
set(FW_WEB_REG_URL "" CACHE STRING
    "Web registration address (WEBREGSITE); empty: <web server>/register/<product code in lower case>.htm")
set(FW_DROP_LOCATION_URL "" CACHE STRING
    "Address of the drop-location file (FTPREDIRECTLOC); empty: <web server>/droplocs/<product code in lower case>.txt")
set(FW_THANKYOU_URL "" CACHE STRING
    "Thank-you page opened after an upload (thankyouURLs); empty: <web server>/<product code>thanks.htm")
# The drop-location file names the FTP host but no port: the upload uses
# this one. 21 for a centre's ordinary FTP server; the default build's
# local centre (tools/centre) listens on an unprivileged port.
set(FW_FTP_PORT "8021" CACHE STRING "FTP port of the drop named by the drop-location file")

# Telephone: the two numbers of SETPHONES (toll-free, then the host's direct
# ten-digit number) and the number the modem dials by default (_CAL).
set(FW_PHONE_TOLL_FREE "18005550127" CACHE STRING "The registration host's toll-free number (first SETPHONES number)")
set(FW_PHONE_DIRECT "6135550127" CACHE STRING "The registration host's direct number, ten digits (second SETPHONES number)")
set(FW_REG_CENTRE_NUMBER "5550127" CACHE STRING "The registration centre's number the modem dials by default (_CAL)")
set(FW_MODEM_PORT "COM1" CACHE STRING "COM port of the modem the built-in line dials with, where the system has no telephony line")
set(FW_X25_ACCESS_TABLE "${CMAKE_CURRENT_LIST_DIR}/../wizard/resources/x25/AccessNumbers.txt" CACHE FILEPATH
    "X.25 access numbers offered beside the host's own: a file of country<TAB>city<TAB>number lines")

# E-mail, fax and post.
set(FW_REG_MAILBOX "register@[127.0.0.1]" CACHE STRING "Registration mailbox: recipient of the e-mail method")
set(FW_FAX_NOTICE "Please fax this form to the Brightvale Registration Centre at 1-613-555-0128." CACHE STRING
    "First notice line of the printed fax form")
set(FW_POSTAL_ADDRESS "Brightvale Registration Centre\\nAttn: Product Registration\\n127 Loopback Road\\nLocalhost, ON  K0K 1A0"
    CACHE STRING "Postal address of the registration centre on the mail form, lines separated by \\n")

# X.25 logon. The identity and password are stored scrambled with the key.
set(FW_X25_IDENTITY "BRVL0127" CACHE STRING "Network user identity of the X.25 logon")
set(FW_X25_PASSWORD "loopback" CACHE STRING "Network password of the X.25 logon")
set(FW_X25_HOST_ADDRESS "31100000127" CACHE STRING "X.25 address of the registration host (digits)")
set(FW_SCRAMBLE_KEY "w3Kd9!pX" CACHE STRING "The 8-character key that scrambles the stored logon lines")
mark_as_advanced(FW_X25_PASSWORD FW_SCRAMBLE_KEY)

# The years the purchase-date chooser offers, newest first.
string(TIMESTAMP _fw_this_year "%Y")
set(FW_PURCHASE_YEAR_FIRST "2000" CACHE STRING "Oldest year of purchase offered")
set(FW_PURCHASE_YEAR_LAST "${_fw_this_year}" CACHE STRING "Newest year of purchase offered")

# Addresses left empty follow the web server and the product code.
# <name>_VALUE: the setting, or when it is empty the given default.
function(_fw_address name default)
  if("${${name}}" STREQUAL "")
    set(${name}_VALUE "${default}" PARENT_SCOPE)
  else()
    set(${name}_VALUE "${${name}}" PARENT_SCOPE)
  endif()
endfunction()
_fw_address(FW_WEB_REG_URL "${FW_REG_WEB_SERVER}/register/${_fw_product_lower}.htm")
_fw_address(FW_DROP_LOCATION_URL "${FW_REG_WEB_SERVER}/droplocs/${_fw_product_lower}.txt")
_fw_address(FW_THANKYOU_URL "${FW_REG_WEB_SERVER}/${FW_PRODUCT_CODE}thanks.htm")

# The settings that the program's code reads, as C string literals for
# BuildSettings.h: quotes and backslashes escaped, a written \n kept as a
# line break.
function(fw_c_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\\\\n" "\\n" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
foreach(_fw_setting FW_REGISTRY_KEY FW_APP_TITLE FW_REG_MAILBOX FW_FAX_NOTICE FW_SCRAMBLE_KEY
                    FW_PHONE_DIRECT FW_REG_CENTRE_NUMBER FW_FTP_PORT FW_MODEM_PORT)
  fw_c_string(${_fw_setting}_C "${${_fw_setting}}")
endforeach()
