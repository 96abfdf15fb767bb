// Test tool: the shared declaration builder for the command-line scripts.
//   velt-teste-insere BANCO declaracao [COLUNA=VALOR ...]   prints the new key
//   velt-teste-insere BANCO TABELA COLUNA=VALOR ...          prints the row id
#include "construtor_declaracao.hpp"
#include "store/banco.hpp"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "uso: velt-teste-insere BANCO (declaracao|TABELA) [COLUNA=VALOR ...]\n";
        return 2;
    }
    try {
        velt::Banco banco(argv[1]);
        velt::teste::Campos campos;
        for (int i = 3; i < argc; ++i) {
            const std::string a = argv[i];
            const auto igual = a.find('=');
            if (igual == std::string::npos) {
                std::cerr << "argumento sem '=': " << a << "\n";
                return 2;
            }
            campos[a.substr(0, igual)] = a.substr(igual + 1);
        }
        const std::string alvo = argv[2];
        std::cout << (alvo == "declaracao" ? velt::teste::InsereDeclaracao(banco, campos)
                                           : velt::teste::InsereLinha(banco, alvo, campos))
                  << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
