/*
 * Builds a test receipt from the first line of a declaration file. The CNPJ is taken at offset 21
 * and the code at offset 101, with a fixed delivery date and time, and NumeroReciboAutentico
 * computes the receipt number from them. A missing file, or a first line shorter than 111
 * characters (the end of the code field), gives nullopt.
 */
#include "recibo_teste.hpp"

#include "decfile/autenticacao_recibo.hpp"

#include <fstream>
#include <string>

namespace velt::teste {

std::optional<ArquivoRecibo> ReciboDaDeclaracao(const std::filesystem::path& arquivoDeclaracao) {
    std::ifstream in(arquivoDeclaracao, std::ios::binary);
    std::string cabecalho;
    if (!std::getline(in, cabecalho) || cabecalho.size() < 111) return std::nullopt;
    ArquivoRecibo r;
    r.cnpj = cabecalho.substr(21, 14);
    r.dataEntrega = "15052008";
    r.horaEntrega = "143005";
    r.codigoDeclaracao = cabecalho.substr(101, 10);
    r.numeroRecibo = NumeroReciboAutentico(r.cnpj, r.codigoDeclaracao, MomentoDe(r.dataEntrega, r.horaEntrega));
    return r;
}

}  // namespace velt::teste
