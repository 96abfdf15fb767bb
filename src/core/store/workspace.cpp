/*
 * Checks the account of a named workgroup file before a database is opened. No file name or a
 * matching account gives 0, and a rejected account or a damaged file gives an error number. A
 * missing file shows an error and ends the program by throwing FimDoPrograma.
 */
#include "store/workspace.hpp"

#include "base/fim_programa.hpp"
#include "base/interacao.hpp"

namespace fs = std::filesystem;

namespace velt {

int CriaWorkspace(const fs::path& pasta, const std::string& arquivoGrupo, const Credenciais& conta, Interacao& ui) {
    if (arquivoGrupo.empty()) return 0;
    const fs::path mdw = pasta / arquivoGrupo;
    switch (VerificaGrupoTrabalho(mdw.string(), conta)) {
        case ResultadoGrupo::Ok: return 0;
        case ResultadoGrupo::ArquivoAusente: {
            const std::string texto = "Arquivo " + mdw.string() + " não encontrado.\nReinstale o Programa VELT2008.";
            ui.ocupado(false);
            ui.mostra(texto, Botoes::OkErro, " VELT 2008");
            throw FimDoPrograma(texto);
        }
        case ResultadoGrupo::ContaInvalida: return 3029;      // not a valid account name or password
        case ResultadoGrupo::ArquivoDanificado: return 3049;  // cannot open the workgroup file
    }
    // Reached only for a result outside the listed cases, which is reported like a damaged file.
    return 3049;
}

}  // namespace velt
