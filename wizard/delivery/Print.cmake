# The printed fax form and self-mailer: the layout (platform-neutral) and
# the hidden print view that draws it (Win32), as libraries of their own
# that the delivery library carries.
add_library(fwprint STATIC ${CMAKE_CURRENT_LIST_DIR}/PrintLayout.cpp)
target_include_directories(fwprint PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(fwprint PRIVATE fwrecord)

if(WIN32)
  add_library(fwprint_win32 STATIC
    ${CMAKE_CURRENT_LIST_DIR}/win32/CPrintMeDoc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/CPrintMeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/PrintViewPrinter.cpp
  )
  target_include_directories(fwprint_win32 PUBLIC ${CMAKE_CURRENT_LIST_DIR}/win32
                             PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../resources ${FW_BUILD_SETTINGS_DIR})
  target_link_libraries(fwprint_win32 PUBLIC fwprint fw PRIVATE fwcontrols_win32 fwscript_win32)
  target_link_libraries(fwdelivery INTERFACE fwprint_win32)
else()
  target_link_libraries(fwdelivery INTERFACE fwprint)
endif()
