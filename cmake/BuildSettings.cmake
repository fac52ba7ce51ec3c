# Deployment data of this build, in one place. The defaults point every
# endpoint at a registration centre on this machine.
set(FW_REGISTRY_KEY "Halvory" CACHE STRING "Company key under HKEY_CURRENT_USER\\Software")
set(FW_APP_TITLE "BRV2" CACHE STRING "Application title: the profile subkey under the company key")
