return {
  {name = "Healing potion", icon = "potion"},
  {name = "Moon elixir", icon = "elixir"},
  {name = "Old sword", icon = "sword"},
  {name = "Lake emerald", icon = "gem"},
  {name = "Heron ring", icon = "ring"},
  {name = "Star scroll", icon = "scroll"},
  {name = "Fallen star", icon = "spark"},
}
