return {text = "The valley opens its gates."}
