# Completion of velt2008-cli: commands, options, form numbers and field names.
# The build puts the words, taken from the program itself, before this part.

_velt2008_cli() {
    local cur prev words cword
    _init_completion || return

    local comando="" ficha="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --pasta) ((i++)) ;;
            --ficha) ficha=${words[i + 1]}; ((i++)) ;;
            -*) ;;
            *) [[ -z $comando ]] && comando=${words[i]} ;;
        esac
    done

    case $prev in
        --pasta | --destino | --pasta-pdf)
            _filedir -d
            return ;;
        --pdf)
            _filedir pdf
            return ;;
        --ficha)
            COMPREPLY=($(compgen -W "$_velt2008_fichas" -- "$cur"))
            return ;;
        --campo)
            local chave=$ficha
            [[ $comando == cadastro ]] && chave=cadastro
            COMPREPLY=($(compgen -W "${_velt2008_campos[$chave]-}" -- "$cur"))
            return ;;
        --pastas)
            COMPREPLY=($(compgen -W "Cadastro Simples Informações" -- "$cur"))
            return ;;
        --impressora)
            local filas
            filas=$(lpstat -e 2>/dev/null)
            COMPREPLY=($(compgen -W "$filas" -- "$cur"))
            return ;;
        --arquivo)
            _filedir '@(DEC|dec|txt|TXT)'
            return ;;
        --enquadramento)
            COMPREPLY=($(compgen -W "me epp" -- "$cur"))
            return ;;
        --criterio)
            COMPREPLY=($(compgen -W "caixa competencia" -- "$cur"))
            return ;;
        --acao)
            COMPREPLY=($(compgen -W "incluir alterar abrir" -- "$cur"))
            return ;;
        --valor | --cnpj | --declaracao | --linha | --mes | --alterar | --excluir | --retificadora | --inicio | \
            --exclusao | --convenio-estado | --convenio-municipio)
            return ;;
    esac

    if [[ -z $comando ]]; then
        COMPREPLY=($(compgen -W "$_velt2008_comandos $_velt2008_globais" -- "$cur"))
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${_velt2008_opcoes[$comando]-} $_velt2008_globais" -- "$cur"))
        return
    fi
    case $comando in
        validar) _filedir '@(DEC|dec|REC|rec)' ;;
        transmitir | recibo) _filedir '@(DEC|dec)' ;;
        importar) _filedir '@(txt|TXT)' ;;
        restaurar) _filedir '@(DBK|dbk)' ;;
        lote)
            if [[ $prev == importar ]]; then
                _filedir -d
            else
                COMPREPLY=($(compgen -W "verificar gravar copia imprimir importar" -- "$cur"))
            fi ;;
    esac
} &&
    complete -F _velt2008_cli velt2008-cli
