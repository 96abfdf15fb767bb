# The Debian package: cmake --build build --target package makes
# velt2008_<version>_<arch>.deb, its dependencies computed from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velt2008)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${VELT_MANTENEDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Declaração Simplificada da Pessoa Jurídica - Simples de 2007")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Programa para preenchimento da Declaração Simplificada da Pessoa Jurídica -
Simples do ano-calendário 2007: fichas da declaração, cálculo do imposto
devido mês a mês, verificação de pendências, gravação e transmissão do
arquivo para entrega à KVB, impressão da declaração e do recibo, importação
de arquivos texto e cópias de segurança.
.
Traz o programa com janelas (velt2008), a linha de comando (velt2008-cli),
o banco de dados entregue e uma biblioteca substituta do programa de
transmissão.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by shlibdeps: the window system's plugins,
# the fonts the printed pages are measured with, the pt_BR locale.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, locales")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "printer-driver-cups-pdf")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.kvb.gov.br/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
