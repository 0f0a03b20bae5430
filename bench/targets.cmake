# Libraries each benchmark links: BRISEL_BENCH_DEPS_<name>.
set(BRISEL_BENCH_DEPS_net_receive brisel_network)
set(BRISEL_BENCH_DEPS_player_set brisel_world brisel_role platform_roleview platform_gfx)
set(BRISEL_BENCH_DEPS_tessary_frame tessary_core platform_gfx platform_effect3d platform_model3d platform_time)
set(BRISEL_BENCH_DEPS_battle_frame brisel_battle tessary platform_time)
# The screen: only where the screen backend is built.
set(BRISEL_BENCH_DEPS_screen_frame platform_backend_sdl platform_gfx platform_window platform_trace
    platform_gamemap platform_roleview platform_gui platform_effect3d)
